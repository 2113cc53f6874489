#pragma once
#include <string>

struct SDL_Window;

namespace swish {

// The game's window with an OpenGL 3.3 core context. Portrait by default,
// resizable and high-DPI aware: drawable size (pixels) may exceed the
// window size (points); the engine works in drawable pixels.
class DesktopWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Swish";
        bool vsync = true;
        bool hidden = false;  // tests and benchmarks draw off screen
    };
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // False with error() set when there is no display or no GL 3.3.
    bool Open(const Options& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    int drawableWidth() const;
    int drawableHeight() const;
    // Drawable pixels per window point (2 on a high-DPI screen).
    float pixelScale() const;
    void Swap();
    // The display's refresh rate in hertz (60 when unknown).
    int refreshRate() const;
    std::string glRenderer() const;
    SDL_Window* sdl() const { return window_; }

    // Whether a display can be reached at all (DISPLAY or WAYLAND_DISPLAY set).
    static bool DisplayAvailable();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdlVideo_ = false;
    std::string error_;
};

}  // namespace swish
