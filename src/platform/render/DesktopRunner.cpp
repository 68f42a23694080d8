/*
 * Ties an SDL window, the renderer and the input mapping to the engine's frame. Open installs two
 * hooks on the engine; from then on Step measures the time and calls Engine::Frame, which comes
 * back here through ReadInput and RenderFrame. Events set the quit, focus and pause flags, and
 * Step reads them to decide whether to run a frame, idle or stop. ReadInput and RenderFrame use
 * the window and pipeline unchecked, so they need a successful Open first.
 */
#include "platform/render/DesktopRunner.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hh {

DesktopRunner::DesktopRunner(Engine& engine) : engine_(engine) { mapping_.SetButtonLookup(InterfaceButtonCentre); }

std::optional<Vector2> DesktopRunner::InterfaceButtonCentre(const std::string& name) {
    Scene* s = ActiveScene();
    GameObject* o = s ? s->Find(name) : nullptr;
    // A name that belongs to something outside a canvas gives nullopt, just like an unknown name
    // or no active scene.
    if (!o || !CanvasOf(*o)) return std::nullopt;
    return ScreenRectOf(*o).center();
}

DesktopRunner::~DesktopRunner() {
    // A failed Open leaves window_ null, so the hooks are cleared only if this runner set them.
    // They capture `this` and must not outlive it.
    if (window_) {
        engine_.inputHook = nullptr;
        engine_.renderHook = nullptr;
    }
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    if (!controllers_.empty() || window_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    pipeline_.reset();  // GL objects go before their context
    window_.reset();
}

bool DesktopRunner::Open(const RunnerOptions& o, std::string& error) {
    options_ = o;
    window_ = Window::Open(o.window, error);
    if (!window_) return false;
    pipeline_ = std::make_unique<RenderPipeline>();
    if (!pipeline_->ok()) {
        // Step and SaveScreenshot take a null window_ to mean not open, so both objects are
        // dropped here, the pipeline first while its context still exists.
        error = "the OpenGL context cannot run the renderer";
        pipeline_.reset();
        window_.reset();
        return false;
    }
    // Not fatal: without controllers Open still succeeds.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("game controllers are not available: ") + SDL_GetError());
    engine_.inputHook = [this] { ReadInput(); };
    engine_.renderHook = [this] { RenderFrame(); };
    // The frame clock starts here; left at 0, the first Step would measure a huge frame.
    lastCounter_ = SDL_GetPerformanceCounter();
    Input::setScreenSize({float(window_->drawableWidth()), float(window_->drawableHeight())});
    return true;
}

void DesktopRunner::handleWindowEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        // With a handler set, closing the window does not quit by itself; the game has to call
        // RequestQuit.
        if (onCloseRequested) {
            onCloseRequested();
        } else {
            quit_ = true;
        }
        return;
    }
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            controllers_.push_back(c);
            Log::Info(std::string("game controller: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
        }
        return;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        // SDL gives a device index when a controller is added but an instance id when it is
        // removed, hence the search through the open ones.
        for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                SDL_GameControllerClose(*it);
                controllers_.erase(it);
                // Nothing held on the lost controller may stay pressed. The erase has invalidated
                // `it`, so the loop must end here.
                mapping_.ReleaseAll();
                break;
            }
        return;
    }
    if (e.type != SDL_WINDOWEVENT) return;
    bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    bool lost = e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    if (!gained && !lost) return;
    // Repeated reports of the same state are dropped, so onFocusChanged fires once per change.
    // focused_ starts true, so a first focus gain is ignored too.
    if (gained == focused_) return;
    focused_ = gained;
    if (onFocusChanged) onFocusChanged(focused_);
    paused_ = options_.pauseOnFocusLoss && !focused_;
}

void DesktopRunner::pumpEvents(bool intoMapping) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Runs before onEvent, so a handler that swallows an event cannot hide a quit or a focus
        // change from the runner.
        handleWindowEvent(e);
        if (onEvent && onEvent(e)) continue;
        if (intoMapping) {
            mapping_.HandleEvent(e);
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Events pumped while paused do not reach the mapping, so a focus loss among them must
            // release held input here.
            mapping_.ReleaseAll();
        }
    }
}

void DesktopRunner::syncPointer() {
    // Without the focus the pointer is let go, even if the game still steers the view with it.
    bool locked = Input::pointerSteersView() && focused_;
    window_->SetPointerLocked(locked);
    window_->SetPointerVisible(Input::cursorVisible() && !locked);
}

void DesktopRunner::ReadInput() {
    int dw = window_->drawableWidth(), dh = window_->drawableHeight();
    // At least 1, because both are divisors below.
    int ww = std::max(window_->width(), 1), wh = std::max(window_->height(), 1);
    Input::setScreenSize({float(dw), float(dh)});
    // Turns window points into drawable pixels: a 1280-wide window with a 2560-wide drawable gives
    // a scale of 2.
    mapping_.SetPointScale(float(dw) / float(ww), float(dh) / float(wh));
    // Both BeginFrame calls come before the events and EndFrame after them, with the frameDt_ that
    // Step has just measured. The pointer is synced last so that it follows a focus change from
    // this same pump.
    Input::BeginFrame();
    mapping_.BeginFrame();
    pumpEvents(true);
    mapping_.EndFrame(frameDt_);
    syncPointer();
}

void DesktopRunner::RenderFrame() {
    int dw = window_->drawableWidth(), dh = window_->drawableHeight();
    window_->SetVSync(QualitySettings::vSyncCount);
    pipeline_->Render(engine_.activeScene(), dw, dh);
    pipeline_->Present(dw, dh);
    window_->SwapBuffers();
}

void DesktopRunner::pace(uint64_t frameStart) {
    int fps = QualitySettings::targetFrameRate;
    if (QualitySettings::vSyncCount > 0 || fps <= 0) return;
    double freq = double(SDL_GetPerformanceFrequency());
    // At 60 fps the target is 16.7 ms. A frame that took 5 ms has 11.7 left, so it sleeps 10 ms
    // and yields through the rest.
    double target = 1.0 / double(std::clamp(fps, 1, 1000));
    for (;;) {
        double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
        double left = target - spent;
        if (left <= 0) return;
        // Sleep while far off, then yield: SDL_Delay wakes up to a millisecond late.
        if (left > 0.002) {
            SDL_Delay(Uint32((left - 0.0015) * 1000));
        } else {
            SDL_Delay(0);
        }
    }
}

bool DesktopRunner::Step() {
    if (!window_ || quit_) return false;
    if (paused_) {
        // No engine frame runs while paused, but events must still be pumped, or the focus gain
        // that ends the pause would never be seen.
        pumpEvents(false);
        SDL_Delay(50);
        // On return the frame clock restarts, so the time away is not one huge frame.
        lastCounter_ = SDL_GetPerformanceCounter();
        return !quit_;
    }
    uint64_t start = SDL_GetPerformanceCounter();
    frameDt_ = float(double(start - lastCounter_) / double(SDL_GetPerformanceFrequency()));
    lastCounter_ = start;
    engine_.Frame(frameDt_);
    pace(start);
    return !quit_;
}

int DesktopRunner::Run() {
    while (Step()) {
    }
    return 0;
}

bool DesktopRunner::SaveScreenshot(const std::string& path) {
    if (!window_) return false;
    // Draws without stepping the game, and with no Present or buffer swap.
    pipeline_->Render(engine_.activeScene(), window_->drawableWidth(), window_->drawableHeight());
    return pipeline_->SaveScreenshot(path);
}

}  // namespace hh
