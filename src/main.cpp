// hushhouse: plays the game in a window, runs scenario scripts headless, or
// renders a picture for review.
#include <iostream>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "platform/app/CommandLine.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/SceneManager.h"
#include "platform/app/Services.h"
#include "platform/core/Core.h"
#include "platform/store/SettingsStore.h"

using namespace hh;

namespace {

void openSettings(const CommandLine& cl) {
    std::string path = cl.settingsPath.empty() ? SettingsStore::DefaultPath() : cl.settingsPath;
    std::string message;
    auto store = SettingsStore::OpenFile(path, &message);
    if (!message.empty()) std::cerr << "hushhouse: " << message << "\n";
    if (store) SettingsStore::SetCurrent(std::move(store));
}

int runScript(const CommandLine& cl) {
    Engine engine;
    SceneManager::Attach(engine);
    ScenarioRunner runner(engine, std::cout);
    int status = runner.RunFile(cl.script);
    SceneManager::Reset();
    return status;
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
    if (!cl->scene.empty() && !SceneManager::Exists(cl->scene)) {
        std::cerr << "hushhouse: there is no scene \"" << cl->scene << "\"\n";
        return 2;
    }
    InstallEngineServices(cl->headless);
    int status = 1;
    if (!cl->script.empty())
        status = runScript(*cl);
    else if (cl->headless)
        status = runHeadless(*cl);
    else
        std::cerr << "hushhouse: this build cannot open a window yet; try --headless\n";
    ShutdownEngineServices();
    return status;
}
