// The desktop front end's loop: a window, the renderer and the desktop
// mapping wired into the engine's frame. The program's main makes one,
// opens it, and either runs it (play) or steps it by hand (screenshots).
//
//   hh::Engine engine;                      // scene loaded by the scene manager
//   hh::DesktopRunner runner(engine);
//   hh::RunnerOptions o;                    // o.window.fullscreen, .width, .height, .hidden
//   std::string err;
//   if (!runner.Open(o, err)) { hh::Log::Error(err); return 1; }
//   runner.mapping().SetBindings(...);      // the game's key table (defaults otherwise)
//   runner.renderer().interfaceHook = ...;  // draws the canvas
//   return runner.Run();
//
// Each frame: measure the wall-clock time, Engine::Frame (its input hook
// reads SDL events into the mapping; its render hook draws and swaps), then
// wait out the frame limit (QualitySettings::targetFrameRate when vsync is
// off). The pointer is locked to the window while Input::pointerSteersView()
// (locked or hidden by the game) and shown per Input::cursorVisible(). With pauseOnFocusLoss, frames stop while the
// window is in the background (onFocusChanged tells the game first).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/DesktopMapping.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Window.h"

namespace hh {

class Engine;

struct RunnerOptions {
    WindowOptions window;
    bool pauseOnFocusLoss = true;
};

class DesktopRunner {
public:
    explicit DesktopRunner(Engine& engine);
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    /// Opens the window and the renderer and takes over the engine's input and
    /// render hooks. False with the reason in `error` (no display, old GL).
    bool Open(const RunnerOptions& options, std::string& error);
    /// Frames until a quit is asked for; returns the exit status (0).
    int Run();
    /// One frame; false once a quit has been asked for.
    bool Step();
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    /// True while the window is in the background and pauseOnFocusLoss holds frames back.
    bool paused() const { return paused_; }

    /// Called when the window gains (true) or loses (false) the focus.
    std::function<void(bool focused)> onFocusChanged;
    /// Sees every SDL event first; returning true keeps it from the mapping.
    std::function<bool(const SDL_Event&)> onEvent;
    /// Called on a window close; the default (null) quits.
    std::function<void()> onCloseRequested;

    /// The screen centre of the first active interface object of that name in
    /// the active scene (the mapping's default button lookup).
    static std::optional<Vector2> InterfaceButtonCentre(const std::string& name);

    /// Draws the active scene now and writes the picture as a PNG.
    bool SaveScreenshot(const std::string& path);

    Window& window() { return *window_; }
    RenderPipeline& renderer() { return *pipeline_; }
    DesktopMapping& mapping() { return mapping_; }

    /// The engine's input step (public so a scenario runner can wrap it).
    void ReadInput();
    /// The engine's render step.
    void RenderFrame();

private:
    void pumpEvents(bool intoMapping);
    void handleWindowEvent(const SDL_Event& e);
    void syncPointer();
    void pace(uint64_t frameStart);

    Engine& engine_;
    RunnerOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderPipeline> pipeline_;
    DesktopMapping mapping_;
    std::vector<SDL_GameController*> controllers_;
    bool quit_ = false, paused_ = false, focused_ = true;
    uint64_t lastCounter_ = 0;
    float frameDt_ = 1.0f / 60.0f;
};

}  // namespace hh
