#pragma once

#include <memory>
#include <string>
#include <utility>

// The desktop window (SDL2) with its OpenGL 3.3 core context (libepoxy). Only the windowed program
// uses it; a headless run never opens a window nor creates a context.
namespace engine::platform {

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool hidden = false;
    bool vsync = true;
    std::string title{};  // the program's title bar text
};

// True when SDL's video can open a window here (a display to talk to).
bool display_available();

class Window {
public:
    // The window with its GL context current; nothing and the reason when it cannot be made.
    static std::unique_ptr<Window> create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void swap();
    // The size of the picture in pixels (larger than the window's size on a high-density screen).
    std::pair<int, int> drawable_size() const;
    // Handles what happened since the last call: input goes to engine::input, losing the focus or
    // being minimised pauses the application (and coming back resumes it), F11 toggles fullscreen.
    // False once the window was closed, which also asks the application to quit (engine::app::quit).
    bool pump_events();
    void set_fullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void set_focus(bool focused);
    void update_pause();
    void close();
    std::unique_ptr<Impl> impl_;
    bool fullscreen_ = false;
    bool closed_ = false;
    bool focused_ = true;
    bool paused_ = false;  // as last told to the application
};

}  // namespace engine::platform
