// hushhouse: plays the game in a window, runs scenario scripts headless, or
// renders a picture for review.
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/DesktopBindings.h"
#include "content/Scenes.h"
#include "content/house/HouseMaps.h"
#include "content/soak/SoakBot.h"
#include "content/player/PlayerContent.h"
#include "platform/app/CommandLine.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/SceneManager.h"
#include "platform/app/Services.h"
#include "platform/core/Core.h"
#include "platform/render/DesktopRunner.h"
#include "platform/ui/RectTransform.h"
#include "platform/store/SettingsStore.h"

using namespace hh;

namespace {

// Whatever the player must know about the file, the store has already said.
void openSettings(const CommandLine& cl) {
    std::string path = cl.settingsPath.empty() ? SettingsStore::DefaultPath() : cl.settingsPath;
    if (auto store = SettingsStore::OpenFile(path)) SettingsStore::SetCurrent(std::move(store));
}

int runHeadless(const CommandLine& cl) {
    openSettings(cl);
    Engine engine;
    SceneManager::Attach(engine);
    if (!SceneManager::LoadNow(engine, cl.scene.empty() ? "Menu" : cl.scene)) return 2;
    engine.Advance(cl.after > 0 ? cl.after : 1.0);
    std::cout << "ran " << Time::frameCount() << " frames of \"" << SceneManager::activeSceneName() << "\"\n";
    SceneManager::Reset();
    return 0;
}

std::optional<Vector2> buttonCentre(const std::string& name) {
    Scene* s = ActiveScene();
    GameObject* o = s ? s->Find(name) : nullptr;
    if (!o || !o->GetComponent<RectTransform>()) return std::nullopt;
    return ScreenRectOf(*o).center();
}

// The soak bot's random settings go to memory, so a soak never changes the player's own file.
int runBot(const CommandLine& cl) {
    if (!cl.settingsPath.empty()) openSettings(cl);
    Log::SetQuiet(true);
    Engine engine;
    SceneManager::Attach(engine);
    content::SoakOptions options;
    options.minutes = cl.botMinutes;
    options.seed = cl.seed.value_or(1);
    const content::SoakReport report = content::RunSoakBot(engine, options);
    std::cout << report.ToString() << "\n";
    SceneManager::Reset();
    return 0;
}

/// Opens the window on the first scene; null (with a message) when there is no display.
std::unique_ptr<DesktopRunner> openWindow(Engine& engine, const CommandLine& cl, bool hidden,
                                          bool fullscreen = false) {
    auto runner = std::make_unique<DesktopRunner>(engine);
    RunnerOptions o;
    o.window.fullscreen = fullscreen;
    o.window.width = cl.width;
    o.window.height = cl.height;
    o.window.hidden = hidden;
    std::string error;
    if (!runner->Open(o, error)) {
        std::cerr << "hushhouse: cannot open a window: " << error << "\n";
        return nullptr;
    }
    runner->mapping().SetButtonLookup(buttonCentre);
    return runner;
}

int runScript(const CommandLine& cl) {
    Engine engine;
    SceneManager::Attach(engine);
    // A script's "screenshot" step draws into a hidden window opened on first use; the frames
    // between pictures are not drawn, so a script runs at headless speed.
    std::unique_ptr<DesktopRunner> pictures;
    ScenarioRunner::SetScreenshotHook([&](const std::string& path, std::string& error) {
        if (!pictures) {
            auto scripted = engine.inputHook;  // the script's touches, keys and stick
            pictures = openWindow(engine, cl, true);
            if (!pictures) {
                error = "no display to draw on";
                return false;
            }
            // The window only draws: the script keeps the input, or its later taps would fall on nothing.
            engine.renderHook = nullptr;
            engine.inputHook = scripted;
        }
        if (pictures->SaveScreenshot(path)) return true;
        error = "could not write " + path;
        return false;
    });
    ScenarioRunner runner(engine, std::cout);
    int status = runner.RunFile(cl.script);
    ScenarioRunner::SetScreenshotHook({});
    pictures.reset();
    SceneManager::Reset();
    return status;
}

/// Keeps the desktop keys, look options and screen mode in step with the active scene and the settings.
void followDesktopOptions(Engine& engine, DesktopRunner& runner) {
    auto previous = engine.endOfFrameHook;
    auto options = std::make_shared<content::DesktopOptions>();
    engine.endOfFrameHook = [&engine, &runner, previous, options] {
        if (previous) previous();
        options->Apply(runner, engine.activeScene());
    };
}

int play(const CommandLine& cl) {
    openSettings(cl);
    Engine engine;
    SceneManager::Attach(engine);
    if (!SceneManager::LoadNow(engine, cl.scene.empty() ? "Menu" : cl.scene)) return 2;
    auto runner = openWindow(engine, cl, false, cl.fullscreen || Settings::GetInt("FullScreen") == 1);
    if (!runner) return 1;
    followDesktopOptions(engine, *runner);
    int status = runner->Run();
    runner.reset();
    SceneManager::Reset();
    return status;
}

int drawMaps(const CommandLine& cl) {
    Engine engine;
    int n = content::WriteHouseMaps(cl.mapDir);
    std::cout << "wrote " << n << " plans into " << cl.mapDir << "\n";
    return n > 0 ? 0 : 1;
}

int screenshot(const CommandLine& cl) {
    openSettings(cl);
    Engine engine;
    SceneManager::Attach(engine);
    if (!SceneManager::LoadNow(engine, cl.scene.empty() ? "Menu" : cl.scene)) return 2;
    auto runner = openWindow(engine, cl, true);
    if (!runner) return 1;
    // Fixed frames, so the picture shows the same moment on every machine.
    const float dt = 1.0f / 60.0f;
    long frames = std::max(1L, std::lround(cl.after / dt));
    auto render = engine.renderHook;
    engine.renderHook = nullptr;  // only the last moment is drawn
    for (long i = 0; i < frames; ++i) engine.Frame(dt);
    engine.renderHook = render;
    bool ok = runner->SaveScreenshot(cl.screenshot);
    if (!ok) std::cerr << "hushhouse: could not write " << cl.screenshot << "\n";
    runner.reset();
    SceneManager::Reset();
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (!cl) {
        std::cerr << "hushhouse: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    if (cl->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (cl->version) {
        std::cout << "hushhouse " << Application::version() << "\n";
        return 0;
    }
    if (cl->seed) Random::InitState(*cl->seed);
    content::RegisterScenes();
    content::InstallPlayerScenarioHooks();
    if (!cl->scene.empty() && !SceneManager::Exists(cl->scene)) {
        std::cerr << "hushhouse: there is no scene \"" << cl->scene << "\"\n";
        return 2;
    }
    // Only play opens the sound device; pictures, plans and scripts keep time silently.
    InstallEngineServices(cl->headless || !cl->mapDir.empty() || !cl->screenshot.empty());
    int status = 1;
    if (!cl->script.empty())
        status = runScript(*cl);
    else if (cl->botMinutes > 0)
        status = runBot(*cl);
    else if (!cl->mapDir.empty())
        status = drawMaps(*cl);
    else if (!cl->screenshot.empty())
        status = screenshot(*cl);
    else if (cl->headless)
        status = runHeadless(*cl);
    else
        status = play(*cl);
    ShutdownEngineServices();
    return status;
}
