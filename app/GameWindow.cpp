/*
 * Turns the parsed command-line options into a window that draws the runtime's frames. The options
 * are filled in while the command line is parsed, then opening makes the window, the renderer and
 * the rest in turn, each step relying on the one before. From then on drawing is driven by the
 * runtime's render hook, while the caller pumps events, swaps and finally asks for the screenshot.
 */
#include "app/GameWindow.hpp"

#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace {

// "1280x720" -> 1280, 720; both between 64 and 16384.
bool parse_size(const std::string& text, int* w, int* h) {
    int a = 0, b = 0;
    char x = 0, rest = 0;
    // The fourth conversion only matches when something follows the height: "1280x720" converts
    // three items, "1280x720p" four and "1280x" two, so only the first passes.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    *w = a;
    *h = b;
    return true;
}

}  // namespace

void GameWindow::add_options(CLI::App& cli, Options& options) {
    // The callback runs during parsing and writes through a reference, so `options` must outlive
    // the parse.
    cli.add_option_function<std::string>(
           "--window",
           [&options](const std::string& text) {
               if (!parse_size(text, &options.width, &options.height))
                   throw CLI::ValidationError("--window", "expects WIDTHxHEIGHT, each 64 to 16384, e.g. 1280x720");
           },
           "Window size in pixels, WIDTHxHEIGHT (default 1280x720)")
        ->type_name("WxH");
    cli.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (F11 toggles)");
    cli.add_option("--screenshot", options.screenshot, "Write the last frame drawn to this PNG file when the run ends")
        ->type_name("FILE.png");
}

std::unique_ptr<GameWindow> GameWindow::open(engine::Runtime& runtime, const Options& options, std::string* error) {
    if (!engine::platform::display_available()) {
        *error = "no display was found. Run with --headless to play without a window, or start it under a "
                 "virtual display: xvfb-run -a robocity";
        return nullptr;
    }
    engine::platform::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.title = "Robocity";
    std::string why;
    auto window = engine::platform::Window::create(wo, &why);
    if (!window) {
        *error = why;
        return nullptr;
    }
    // The renderer holds GL objects and so needs the window's context first; if it fails, the
    // window is closed again on return.
    auto renderer = engine::render::SceneRenderer::create(&why);
    if (!renderer) {
        *error = "the window cannot draw: " + why;
        return nullptr;
    }
    // Frames are kept apart from the window only for the screenshot; otherwise they go straight to it.
    renderer->set_keep_frames(!options.screenshot.empty());
    return std::unique_ptr<GameWindow>(new GameWindow(runtime, std::move(window), std::move(renderer), options));
}

GameWindow::GameWindow(engine::Runtime& runtime, std::unique_ptr<engine::platform::Window> window,
                       std::unique_ptr<engine::render::SceneRenderer> renderer, Options options)
    : runtime_(runtime), window_(std::move(window)), renderer_(std::move(renderer)), options_(std::move(options)) {
    std::string why;
    ui_pass_ = engine::render::UiPass::create(&why);
    // Neither a missing widget pass nor missing sound stops the game: the pointer stays null and
    // the reason is logged.
    if (ui_pass_)
        ui_pass_->attach(*renderer_);
    else
        engine::log::error("The widgets cannot be drawn: " + why);
    ui_pointer_ = std::make_unique<engine::UiPointerDriver>(runtime_);
    sound_ = engine::platform::AudioDevice::open(&why);
    if (!sound_) engine::log::info("The game is silent: " + why);
    // The hook keeps `this`, so the destructor must unsubscribe it. The size is asked for every
    // frame, which lets drawing follow a resize.
    render_token_ = runtime_.hooks.render.subscribe([this] {
        auto [w, h] = window_->drawable_size();
        renderer_->draw(runtime_, w, h);
    });
}

GameWindow::~GameWindow() {
    // The hook goes first because its callback uses both the window and the renderer.
    runtime_.hooks.render.unsubscribe(render_token_);
    ui_pointer_.reset();
    ui_pass_.reset();
    renderer_.reset();  // its GL objects go while the context is still there
}

bool GameWindow::pump() { return window_->pump_events(); }

void GameWindow::present() { window_->swap(); }

bool GameWindow::finish() {
    // Having no screenshot to write counts as success.
    if (options_.screenshot.empty()) return true;
    std::string error;
    if (!renderer_->save_screenshot(options_.screenshot, &error)) {
        engine::log::error("Screenshot " + options_.screenshot + " not written: " + error);
        return false;
    }
    engine::log::info("Screenshot written: " + options_.screenshot);
    return true;
}
