// The robocity program: boots the start scene and runs the game loop.
#include <charconv>
#include <cmath>
#include <limits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/Autoplay.hpp"
#include "app/GameWindow.hpp"
#include "app/StartScene.hpp"
#include "app/ShowUi.hpp"

#include "engine/core/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/media/Audio.hpp"
#include "engine/packages/controls/UiPointerDriver.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Paths.hpp"

namespace {

// The handler only sets this flag, because very little else may be done inside a signal handler.
// The main loop reads it between frames, so an interrupt still goes through the summary, the
// recording and the normal shutdown.
volatile std::sig_atomic_t g_interrupted = 0;
void on_signal(int) { g_interrupted = 1; }

// Negative defaults of frames, seconds, levels and seed mean "not given". Zero is a real value for
// frames, seconds and seed: --frames 0 starts the scenes and then runs no frame.
struct Options {
    bool headless = false;
    bool fast = false;
    long long frames = -1;
    double seconds = -1;
    double fps = 60;
    std::string data_dir;
    std::string assets;
    std::vector<std::string> sets;
    std::string consent;
    std::string scene;
    GameWindow::Options window;
    bool show_ui = false;
    std::string audio_out;
    bool autoplay = false;
    int levels = -1;
    long long seed = -1;
};

// settings.json in the data folder holds {"key": value} pairs; the command line overrides them.
bool load_settings_file(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file is the normal case of a first launch and counts as success. The error_code
    // overload keeps a failing lookup from throwing; it then reads as missing too.
    if (!std::filesystem::exists(file, ec)) return true;
    std::string why;
    auto text = engine::read_file(file, &why);
    if (!text) {
        engine::log::error(file.string() + " cannot be read (" + why + "); the program goes on without it");
        return false;
    }
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw, so one test below handles both bad syntax and a top level that is not an object.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::log::error(file.string() + ": not a JSON object of settings; it is ignored");
        return false;
    }
    // Settings are stored as text. A JSON string goes in without its quotes, while other values go
    // in as their JSON text: true becomes "true" and 0.5 becomes "0.5".
    for (auto it = doc.begin(); it != doc.end(); ++it)
        engine::settings::set(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
    return true;
}

// A number option's check with a plain message ("--frames -1" would otherwise be answered with the
// whole range of a double written out).
CLI::Validator number_check(const std::string& expected, double lo, bool lo_open, bool whole,
                            double hi = std::numeric_limits<double>::infinity()) {
    // CLI11 takes an empty result as acceptance and other text as the error message.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double v = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The number must use up the whole text: "12x" stops at the x and is refused.
            const bool read = !text.empty() && ec == std::errc() && end == text.data() + text.size();
            // from_chars also accepts "inf" and "nan", hence the isfinite test. An open lower
            // bound leaves out the bound itself: 0 passes for --frames (0 >= 0) but not for --fps
            // (0 > 0). A whole number equals its floor, so 2.5 fails against 2.
            if (read && std::isfinite(v) && (lo_open ? v > lo : v >= lo) && v <= hi && (!whole || v == std::floor(v)))
                return {};
            return "expected " + expected + ", got \"" + text + "\"";
        },
        "", "");
}

// Who this program is; the engine names the data folder and the default identifier after it.
const engine::app::Identity kRobocity{"com.robocity.game", "robocity", ROBOCITY_VERSION};

}  // namespace

int main(int argc, char** argv) {
    // This comes first because the version flag below and the persistent data folder both depend
    // on the identity.
    engine::app::set_identity(kRobocity);
    // Every analytics event shows on the terminal as it happens, unless told otherwise.
    engine::settings::set_default("analytics.echo", "true");

    CLI::App cli{"Robocity: an open-world action game with a robot that turns into a car"};
    Options opt;
    cli.set_version_flag("--version", std::string("robocity ") + engine::app::version());
    bool help_settings = false;
    cli.add_flag("--help-settings", help_settings, "List every setting (key, kind, default, values, meaning)");
    cli.add_flag("--headless", opt.headless, "Run without a window");
    cli.add_flag("--fast", opt.fast, "Run on a fixed clock as fast as possible instead of in real time");
    cli.add_option("--frames", opt.frames, "Stop after this many frames")
        ->check(number_check("a whole number of frames, 0 or more", 0, false, true));
    cli.add_option("--seconds", opt.seconds, "Stop after this many seconds (real time; with --fast, clock time)")
        ->check(number_check("a number of seconds, 0 or more", 0, false, false));
    cli.add_option("--fps", opt.fps, "Frames per second of the fixed clock (with --fast)")
        ->check(number_check("a number of frames per second above 0", 0, true, false));
    cli.add_option("--data-dir", opt.data_dir, "Persistent data folder (default $XDG_DATA_HOME/robocity)");
    cli.add_option("--assets", opt.assets,
                   "Packaged asset folder (default $ROBOCITY_ASSETS, else the first found of assets/ beside the "
                   "program, <prefix>/share/robocity/assets and the source tree's assets/)");
    cli.add_option("--consent", opt.consent, "Answer the terms panel of a first launch")
        ->check(CLI::IsMember({"yes", "no"}));
    cli.add_flag("--show-ui", opt.show_ui, "Print every text on screen when it appears or changes, with the game time");
    cli.add_option("--set", opt.sets, "Set an engine or game setting, key=value (repeatable)");
    cli.add_option("--scene", opt.scene, "Start this scene of the build list (after the first scene's game-wide services)");
    cli.add_option("--audio-out", opt.audio_out, "Record the sound mix to this WAV file (headless too, on the game clock)")
        ->type_name("FILE.wav");
    cli.add_flag("--autoplay", opt.autoplay,
                 "Play the campaign by itself through the game's own controls (headless: on the fixed clock)");
    cli.add_option("--levels", opt.levels, "With --autoplay, stop after this many completed levels")
        ->check(number_check("a whole number of levels, 1 or more", 1, false, true));
    cli.add_option("--seed", opt.seed, "Seed of the game's random numbers, so a run can be repeated")
        ->check(number_check("a whole number from 0 to 4294967295", 0, false, true, 4294967295.0));
    // The window adds its own options to the same parser, so this has to happen before parse().
    GameWindow::add_options(cli, opt.window);
    // CLI11 also throws for --help and --version. exit() prints the fitting text and returns 0 for
    // those, and a nonzero status for real errors.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (help_settings) {
        std::fputs(engine::settings::table_markdown().c_str(), stdout);
        return 0;
    }

    // Nobody watches a headless autoplay: it runs on the fixed clock, as fast as it can.
    if (opt.autoplay && opt.headless) opt.fast = true;
    // Both branches are cast to the base pointer because the conditional operator needs one common
    // type. --fps matters only to the fixed clock.
    engine::Runtime runtime(opt.fast ? std::unique_ptr<engine::Clock>(std::make_unique<engine::FixedClock>(opt.fps))
                                     : std::unique_ptr<engine::Clock>(std::make_unique<engine::WallClock>()));
    // Each line starts with the runtime's clock time. The text is a string_view and need not end
    // in a null, so its length is passed along.
    engine::log::set_sink([&runtime](engine::log::Level level, std::string_view text) {
        std::fprintf(stderr, "[%9.3f] %s: %.*s\n", runtime.time_state().time, engine::log::level_name(level),
                     static_cast<int>(text.size()), text.data());
    });
    // Seeding comes before the scenes start, so that their random draws repeat too. The option's
    // check caps the value at 4294967295, so the cast loses nothing.
    if (opt.seed >= 0) engine::random::seed(static_cast<std::uint32_t>(opt.seed));
    // The data folder must be set before settings.json is looked up in it below.
    if (!opt.data_dir.empty()) engine::paths::set_persistent_data(opt.data_dir);
    engine::paths::set_fallback_assets(ROBOCITY_SOURCE_ASSETS);
    if (!opt.assets.empty()) engine::paths::set_assets(opt.assets);
    // The result is ignored on purpose: a bad file has already been logged and does not stop the
    // game. Loading it before the --set loop lets the command line win.
    load_settings_file(engine::paths::persistent_data() / "settings.json");
    for (const auto& s : opt.sets) {
        // The split is at the first '=', so "a=b=c" sets a to "b=c". "key=" sets an empty value,
        // and "=x" is refused for its empty key.
        auto eq = s.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "robocity: --set expects key=value, got '%s'\n", s.c_str());
            return 2;
        }
        engine::settings::set(s.substr(0, eq), s.substr(eq + 1));
    }
    for (const std::string& key : engine::settings::undeclared())
        engine::log::warning("Unknown setting " + key + " (robocity --help-settings lists them)");
    if (opt.headless && !opt.window.screenshot.empty()) {
        std::fprintf(stderr, "robocity: --screenshot needs a window; it cannot be used with --headless\n");
        return 2;
    }
    // Declared after the runtime it was opened with, so it is destroyed first on an early return.
    // It stays null when headless, which later code tests instead of the option.
    std::unique_ptr<GameWindow> window;
    if (!opt.headless) {
        std::string error;
        window = GameWindow::open(runtime, opt.window, &error);
        if (!window) {
            std::fprintf(stderr, "robocity: %s\n", error.c_str());
            return 1;
        }
    }
    engine::app::set_headless(!window);
    std::optional<engine::audio::Recording> recording;
    if (!opt.audio_out.empty()) recording.emplace();

    // A nonzero status from the scene start becomes the exit status, and the loop is never
    // entered.
    if (int status = start_scenes(runtime, opt.scene, opt.assets); status != 0) return status;

    std::optional<ShowUi> show_ui;
    if (opt.show_ui) show_ui.emplace(runtime, stdout);
    // Consent is set from --consent first, then by --autoplay; with neither, it keeps the default
    // of Autoplay::Options. The Autoplay object is built in every run, and play tells it whether
    // to play the game.
    Autoplay::Options play;
    // A person who lets the game play itself agrees to the terms unless told otherwise.
    if (!opt.consent.empty()) play.consent = opt.consent == "yes";
    else if (opt.autoplay) play.consent = true;
    play.play = opt.autoplay;
    play.levels = opt.levels;
    play.window = window != nullptr;
    Autoplay autoplay(play);
    // Headless, the autoplay's pointer reaches the widgets as the window's mouse would.
    std::optional<engine::UiPointerDriver> autoplay_pointer;
    if (opt.autoplay && !window) autoplay_pointer.emplace(runtime);
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    // About 16.7 ms per frame, used for real-time runs only; --fps does not change it.
    const double frame_budget = 1.0 / 60.0;
    auto started = std::chrono::steady_clock::now();
    // Stop conditions are tested before each frame: --frames 3 runs frames 0, 1 and 2 and leaves
    // when the counter reaches 3.
    for (long long frame = 0;; ++frame) {
        if (opt.frames >= 0 && frame >= opt.frames) break;
        // With --fast the limit counts clock time, so --seconds 2 at 60 fps ends after about 120
        // steps, however long they really take.
        double elapsed = opt.fast ? runtime.time_state().unscaled_time
                                  : std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (opt.seconds >= 0 && elapsed >= opt.seconds) break;
        if (g_interrupted || runtime.quit_requested() || autoplay.finished()) break;
        auto frame_start = std::chrono::steady_clock::now();
        // Window events are handled before the step, and a false result ends the loop without
        // running another one. The text check and the autoplay then see the finished step before
        // it is presented.
        if (window && !window->pump()) break;
        runtime.step();
        if (show_ui) show_ui->check();
        autoplay.after_frame();
        if (window) window->present();
        if (!opt.fast) {
            // The time spent covers events, step and presenting. A frame that took 5 ms sleeps for
            // about 11.7 ms more; one over budget does not sleep, and the lost time is not made
            // up.
            auto spent = std::chrono::steady_clock::now() - frame_start;
            auto budget = std::chrono::duration<double>(frame_budget);
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    if (opt.autoplay)
        autoplay.print_summary(stdout, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    // Despite its name, this also turns false when the sound recording cannot be finished; either
    // failure makes the exit status 1.
    bool shot_ok = !window || window->finish();
    if (recording && !recording->finish(opt.audio_out)) shot_ok = false;
    // The runtime quits while the window still exists; only then is the window released.
    runtime.quit();
    window.reset();
    // The sink holds a reference to the local runtime, so it is removed before main returns and
    // the runtime is destroyed.
    engine::log::reset_sink();
    // A nonzero autoplay status takes precedence over a failed screenshot or recording.
    if (autoplay.exit_status() != 0) return autoplay.exit_status();
    return shot_ok ? 0 : 1;
}
