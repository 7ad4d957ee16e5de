#pragma once

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Event.hpp"
#include "engine/platform/AudioDevice.hpp"
#include "engine/platform/Window.hpp"
#include "engine/packages/controls/UiPointerDriver.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/render/UiPass.hpp"

namespace engine {
class Runtime;
}

// The program's window: its command-line options, the renderer on the runtime's render hook, the
// frame's swap and the screenshot of the last frame.
class GameWindow {
public:
    struct Options {
        int width = 1280, height = 720;
        bool fullscreen = false;
        std::string screenshot;  // PNG of the last frame drawn, written when the run ends
    };
    // --window WxH, --fullscreen, --screenshot FILE.png
    static void add_options(CLI::App& cli, Options& options);

    // Nothing and a message for the player when there is no display or no window can be made.
    static std::unique_ptr<GameWindow> open(engine::Runtime& runtime, const Options& options, std::string* error);
    ~GameWindow();

    // Events since the last frame; false once the window was closed (the application quits).
    bool pump();
    // Shows the frame just drawn.
    void present();
    // Ends the run: writes the screenshot of the last frame drawn, when one was asked for. False when
    // it could not be written (the reason is logged).
    bool finish();

    engine::render::SceneRenderer& renderer() { return *renderer_; }

private:
    GameWindow(engine::Runtime& runtime, std::unique_ptr<engine::platform::Window> window,
               std::unique_ptr<engine::render::SceneRenderer> renderer, Options options);

    engine::Runtime& runtime_;
    std::unique_ptr<engine::platform::Window> window_;
    std::unique_ptr<engine::platform::AudioDevice> sound_;  // null: silent
    std::unique_ptr<engine::render::SceneRenderer> renderer_;
    std::unique_ptr<engine::render::UiPass> ui_pass_;       // the canvases, drawn over the views
    std::unique_ptr<engine::UiPointerDriver> ui_pointer_;  // the pointer reaches the widgets
    Options options_;
    engine::Event<>::Token render_token_ = 0;
};
