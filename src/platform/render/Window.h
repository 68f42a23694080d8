// The program's window: an SDL2 window with an OpenGL 3.3 core context,
// windowed or fullscreen, high-DPI aware (the drawable may have more pixels
// than the window has points), vertical sync, pointer lock and visibility.
// A hidden window serves the off-screen mode (screenshots under Xvfb).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace hh {

struct WindowOptions {
    std::string title = "Hushhouse";
    /// Window size in points; ignored for fullscreen (the desktop's size is taken).
    int width = 1280, height = 720;
    bool fullscreen = false;
    /// Never shown: for screenshots and tests.
    bool hidden = false;
    bool highDpi = true;
    /// 0 off, 1 on (QualitySettings::vSyncCount).
    int vsync = 1;
};

class Window {
public:
    /// Opens a window with a current GL context, or returns null with the reason in `error`
    /// (no display, no OpenGL 3.3).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size in pixels of what GL draws into.
    int drawableWidth() const;
    int drawableHeight() const;
    /// Size in points (what mouse events report).
    int width() const;
    int height() const;

    void SwapBuffers();
    /// 0 off, 1 every refresh, 2 every second one; adaptive sync when the driver has it.
    void SetVSync(int interval);
    int vsync() const { return vsync_; }
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    /// Locked: the pointer stays put, hidden, and reports relative motion.
    void SetPointerLocked(bool locked);
    void SetPointerVisible(bool visible);
    bool focused() const;

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext context() const { return context_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int vsync_ = -1;
    bool fullscreen_ = false;
    bool locked_ = false;
};

}  // namespace hh
