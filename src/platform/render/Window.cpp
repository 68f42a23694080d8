/*
 * Opens an SDL window with an OpenGL context and wraps its later state changes. Open() goes
 * through video system, GL attributes, window, context and version check in that order, and each
 * failure fills the error text and returns null. Once the SDL window exists, the destructor does
 * the clean-up, for failed opens too. The setters remember the last state and return early when
 * nothing changes, which spares needless SDL calls.
 */
#include "platform/render/Window.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace hh {

namespace {
int g_windows = 0;

// Without a display SDL falls back to drivers that draw into memory. A hidden
// window (screenshots) works there; a window the player should see would run
// unseen until killed.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A variable that is set but empty counts as not set.
bool NoDisplayGiven() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(x && *x) && !(wayland && *wayland);
}

constexpr const char* kNoDisplay =
    "there is no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set); --headless runs without one";
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // The plain message is used only when a visible window was wanted and no display is named;
        // otherwise SDL's own reason tells more.
        error = NoDisplayGiven() && !o.hidden ? kNoDisplay
                                              : std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    if (!o.hidden && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        error = kNoDisplay;
        // No Window object exists yet whose destructor could undo the successful start above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // These must be set before the window is created, since SDL reads the depth and double-buffer
    // settings when it picks the window's pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    // Hidden takes precedence over fullscreen, so a screenshot run cannot take over the desktop.
    if (o.fullscreen && !o.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A size of zero or less falls back per side: 0 by 600 opens as 1280 by 600.
    int w = o.width > 0 ? o.width : 1280, h = o.height > 0 ? o.height : 720;
    std::unique_ptr<Window> win(new Window());
    win->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        // Done by hand because the destructor skips its video clean-up when window_ is null.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Counted as soon as the window exists, so the failure returns below can leave everything to
    // the destructor, which counts down again.
    ++g_windows;
    win->context_ = SDL_GL_CreateContext(win->window_);
    if (!win->context_) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(win->window_, win->context_);
    // epoxy needs a current context to answer, and reports the version as major times ten plus
    // minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL context is older than 3.3";
        return nullptr;
    }
    win->fullscreen_ = o.fullscreen && !o.hidden;
    // vsync_ starts at -1, which no clamped interval equals, so this first call reaches the driver
    // even for 0.
    win->SetVSync(o.vsync);
    return win;
}

// The context goes before the window it was made for. Relative mouse mode belongs to SDL as a
// whole, not to this window, so it is released explicitly.
Window::~Window() {
    if (locked_) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        if (--g_windows == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}
int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}
int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}
int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::SetVSync(int interval) {
    if (interval < 0) interval = 0;
    if (interval > 2) interval = 2;
    if (interval == vsync_) return;
    // Adaptive sync first (-1): it tears rather than stalls on a late frame.
    if (interval == 1 && SDL_GL_SetSwapInterval(-1) == 0) {
        // Stores the requested 1, not the -1 given to SDL, so asking for 1 again returns early.
        vsync_ = 1;
        return;
    }
    if (SDL_GL_SetSwapInterval(interval) != 0) Log::Warning(std::string("vertical sync: ") + SDL_GetError());
    vsync_ = interval;
}

// The flag changes only on success, so after a failure the same request is tried again.
void Window::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = on;
    } else {
        Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
    }
}

void Window::SetPointerLocked(bool locked) {
    if (locked == locked_) return;
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0 && locked)
        Log::Warning(std::string("cannot lock the pointer: ") + SDL_GetError());
    locked_ = locked;
}

void Window::SetPointerVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

bool Window::focused() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

}  // namespace hh
