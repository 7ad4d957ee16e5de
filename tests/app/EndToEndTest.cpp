/*
 * Runs the robocity program as a separate process and checks its exit status, its printed output
 * and the files it leaves. The tests mostly point it at a fresh temporary data folder and search
 * the captured output for exact messages; some also supply an asset folder of their own, broken in
 * one particular way. scenes_in turns the log into the order in which scenes loaded. The README
 * and install tests also need ROBOCITY_SOURCE and ROBOCITY_BIN in the environment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "engine/testing/Command.hpp"
#include "engine/testing/Sim.hpp"
#include "ProgramRun.hpp"

namespace {

// Returns the scene names in load order, repeats included, so a test can compare the whole path
// through the program and not just its last scene.
std::vector<std::string> scenes_in(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        auto at = line.find("Scene '");
        // The 7 is the length of "Scene '". In "Scene 'Start' loaded" at position 0 the closing
        // quote is at 12, so 12 - 0 - 7 = 5 characters are taken: Start.
        if (at != std::string::npos && line.find("' loaded") != std::string::npos)
            out.push_back(line.substr(at + 7, line.find('\'', at + 7) - at - 7));
    }
    return out;
}

// A file that cannot be opened gives an empty string, so the failure shows in the caller's parse
// or search. The recording test reads a WAV through this too, which works because POSIX text mode
// leaves bytes unchanged.
std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

TEST(EndToEnd, TwoLaunchesOnOneDataFolder) {
    engine::testing::TempDir data;
    std::string dir = "--data-dir " + data.path().string() + " ";

    // The first run answers the terms panel from the command line; 20 seconds must be enough to
    // get through the splash to the main menu.
    ProgramRun first = robocity(dir + "--consent no --seconds 20");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(scenes_in(first.output), (std::vector<std::string>{"Start", "Splash", "MainMenu"})) << first.output;
    EXPECT_NE(first.output.find("***** Setting User Consent For Consoli: False *****"), std::string::npos);
    EXPECT_NE(first.output.find("[analytics] login"), std::string::npos);
    EXPECT_EQ(first.output.find("ads: initialising the SDK"), std::string::npos) << "no adverts on a first launch";

    // This parse has no error handling, so a missing or damaged store throws and fails the test
    // here.
    auto prefs = nlohmann::json::parse(read(data.path() / "prefs.json"));
    EXPECT_EQ(prefs["TermsShown"], 1);
    EXPECT_EQ(prefs["userConsent"], 0);
    EXPECT_NE(read(data.path() / "analytics.jsonl").find("\"name\":\"login\""), std::string::npos);

    // No --consent this time: the answer must come from the store the first run wrote, otherwise
    // this run would stay on the terms panel in Start.
    ProgramRun second = robocity(dir + "--seconds 20");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(scenes_in(second.output), (std::vector<std::string>{"Start", "Splash", "MainMenu"})) << second.output;
    EXPECT_EQ(second.output.find("The terms panel is waiting"), std::string::npos) << "the panel is not shown again";
    EXPECT_EQ(second.output.find("Autoplay answers"), std::string::npos);
    // A missing text gives npos, the largest size_t, so the check also fails when the advert line
    // never appears. That the Splash line exists is covered by the scene comparison above.
    EXPECT_LT(second.output.find("ads: initialising the SDK"), second.output.find("Scene 'Splash' loaded"));
}

TEST(EndToEnd, AFirstLaunchWithoutAnAnswerWaitsOnTheTermsPanel) {
    engine::testing::TempDir data;
    ProgramRun run = robocity("--data-dir " + data.path().string() + " --seconds 3");
    ASSERT_EQ(run.status, 0) << run.output;
    // Only Start may appear: without an answer the program must not move on to Splash.
    EXPECT_EQ(scenes_in(run.output), (std::vector<std::string>{"Start"}));
    auto at = run.output.find("The terms panel is waiting for an answer");
    ASSERT_NE(at, std::string::npos);
    // The second search begins one character past the first hit, so it finds only a repeat.
    EXPECT_EQ(run.output.find("The terms panel is waiting for an answer", at + 1), std::string::npos) << "said once";
}

TEST(EndToEnd, ABrokenStartSceneIsAClearErrorAndANonZeroExit) {
    engine::testing::TempDir assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    std::ofstream(assets.path() / "scenes/build.json") << R"({"scenes": ["Start"]})";
    // The document is valid JSON with an unregistered component type, so the error has to come
    // from creating the component, not from parsing.
    std::ofstream(assets.path() / "scenes/Start.json") << R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})";
    engine::testing::TempDir data;
    ProgramRun run = robocity("--assets " + assets.path().string() + " --data-dir " + data.path().string() + " --frames 3");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("unknown component type \"NoSuchThing\""), std::string::npos) << run.output;
    ProgramRun bad = robocity("--no-such-option");
    EXPECT_NE(bad.status, 0);
}

// The README's settings table is the program's own list, so the two cannot drift apart.
TEST(EndToEnd, TheReadmeListsEverySettingAsTheProgramDoes) {
    ProgramRun run = robocity("--help-settings");
    ASSERT_EQ(run.status, 0) << run.output;
    // Also guards the search below: an empty output would be found in any README.
    ASSERT_NE(run.output.find("| `app.identifier` "), std::string::npos) << run.output;
    const char* source = std::getenv("ROBOCITY_SOURCE");
    ASSERT_TRUE(source);
    const std::string readme = read(std::filesystem::path(source) / "README.md");
    // The whole output must appear as one unbroken block, so a changed space or row order in the
    // README fails as well.
    EXPECT_NE(readme.find(run.output), std::string::npos)
        << "README.md's settings table differs from the program's; paste `robocity --help-settings`:\n"
        << run.output;
}

TEST(EndToEnd, BadNumbersOnTheCommandLineAreToldPlainly) {
    struct Case {
        const char* args;
        const char* message;
    };
    // The values sit just outside each allowed range or are no number of the wanted kind. For the
    // seed, 4294967295 is the largest 32-bit unsigned value, so 4294967296 is the first one too
    // large.
    const Case cases[] = {
        {"--frames -1", "--frames: expected a whole number of frames, 0 or more, got \"-1\""},
        {"--frames 2.5", "--frames: expected a whole number of frames, 0 or more, got \"2.5\""},
        {"--seconds soon", "--seconds: expected a number of seconds, 0 or more, got \"soon\""},
        {"--fps 0", "--fps: expected a number of frames per second above 0, got \"0\""},
        {"--seed -5", "--seed: expected a whole number from 0 to 4294967295, got \"-5\""},
        {"--seed 4294967296", "--seed: expected a whole number from 0 to 4294967295, got \"4294967296\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun run = robocity(c.args);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // Bounds the whole output, so the message cannot be buried in a long help text.
        EXPECT_LT(run.output.size(), 300u) << run.output;
    }
}

TEST(EndToEnd, UnknownSettingsAndIdentifiersThatWouldLeaveTheDataFolderAreRefused) {
    engine::testing::TempDir data;
    // Both bad settings go into one run that must still end with 0: each is reported and the
    // program carries on. The key web.timout has to stay misspelt, as it is the unknown one.
    ProgramRun run = robocity("--data-dir " + data.path().string() +
                              " --consent no --seconds 20 --set app.identifier=../../escaped --set web.timout=3");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Unknown setting web.timout (robocity --help-settings lists them)"), std::string::npos)
        << run.output;
    // The message must give the rejected value, the rule it breaks and the identifier used in its
    // place.
    EXPECT_NE(run.output.find("Setting app.identifier = \"../../escaped\" does not fit (identifier: letters, digits, "
                              ". _ - (starting with a letter or digit)); using com.robocity.game"),
              std::string::npos)
        << run.output;
}

TEST(EndToEnd, WithoutADisplayTheProgramSaysHowToRunHeadless) {
    engine::testing::TempDir data;
    // The empty second argument sits where another test passes --headless. Clearing the three
    // variables keeps a desktop session on the test machine from supplying a display.
    ProgramRun run = robocity("--data-dir " + data.path().string() + " --frames 3", "",
                              "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("robocity: no display was found. Run with --headless to play without a window"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Scene 'Start' loaded"), std::string::npos) << "nothing runs";
}

TEST(EndToEnd, SceneOptionStartsAnySceneAfterTheFirstScenesServices) {
    engine::testing::TempDir data;
    std::string dir = "--data-dir " + data.path().string() + " --consent no --frames 5 ";
    ProgramRun run = robocity(dir + "--scene MainMenu");
    ASSERT_EQ(run.status, 0) << run.output;
    auto scenes = scenes_in(run.output);
    // Stops the test before the two indexed reads below if fewer scenes were loaded.
    ASSERT_GE(scenes.size(), 2u) << run.output;
    EXPECT_EQ(scenes[0], "Start");
    EXPECT_EQ(scenes[1], "MainMenu");
    // Start is loaded first for its services, so the manager has to be registered before the
    // requested scene appears.
    EXPECT_LT(run.output.find("Service GlobalGameManager registered"), run.output.find("Scene 'MainMenu' loaded"));

    ProgramRun unknown = robocity(dir + "--scene Moon");
    EXPECT_NE(unknown.status, 0);
    // The expected text stops after MainMenu, so scenes listed after it do not matter here.
    EXPECT_NE(unknown.output.find("robocity: --scene Moon: no such scene in the build list (Start, Splash, MainMenu"),
              std::string::npos)
        << unknown.output;
    // In turn: both sides under 64, no height, a third part, and no number at all.
    for (const char* size : {"10x10", "1280", "1280x720x3", "wide"}) {
        ProgramRun bad = robocity(dir + "--window " + size);
        EXPECT_NE(bad.status, 0) << size;
        EXPECT_NE(bad.output.find("expects WIDTHxHEIGHT, each 64 to 16384, e.g. 1280x720"), std::string::npos)
            << bad.output;
    }
    ProgramRun shot = robocity(dir + "--screenshot x.png");
    EXPECT_NE(shot.status, 0);
    EXPECT_NE(shot.output.find("--screenshot needs a window"), std::string::npos);
}

TEST(EndToEnd, AProgramBuiltInAnyFolderFindsTheSourceTreesAssetsWithoutBeingTold) {
    engine::testing::TempDir data;
    // With ROBOCITY_ASSETS removed and no --assets given, the program has to find the folder by
    // itself; loading Start shows that it did.
    ProgramRun run = robocity("--data-dir " + data.path().string() + " --frames 3", "--headless", "env -u ROBOCITY_ASSETS ");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(scenes_in(run.output), (std::vector<std::string>{"Start"})) << run.output;
}

TEST(EndToEnd, AMissingSceneListIsNamedWithThePlacesLookedAt) {
    engine::testing::TempDir assets, data;
    const std::string dir = assets.path().string();
    ProgramRun run = robocity("--assets " + dir + " --data-dir " + data.path().string() + " --frames 3");
    // The status is a raw wait status, so the exit code has to be extracted: on Linux an exit code
    // of 2 arrives as 512.
    EXPECT_EQ(WEXITSTATUS(run.status), 2);
    // The asset folder is empty. The message must name the exact file and list the folder with the
    // option it came from.
    EXPECT_NE(run.output.find("robocity: no start scene: " + dir + "/scenes/build.json does not exist\n"
                              "robocity: asset folders looked at:\n  " + dir + " (--assets)\n"),
              std::string::npos)
        << run.output;

    // Now the list exists but is empty, which must be told apart from a list that does not exist.
    std::filesystem::create_directories(assets.path() / "scenes");
    std::ofstream(assets.path() / "scenes/build.json") << R"({"scenes": []})";
    run = robocity("--assets " + dir + " --data-dir " + data.path().string() + " --frames 3");
    EXPECT_NE(run.output.find("robocity: no start scene: " + dir + "/scenes/build.json lists no scene"),
              std::string::npos)
        << run.output;
}

TEST(EndToEnd, AMissingStartSceneDocumentIsNamed) {
    engine::testing::TempDir assets, data;
    std::filesystem::create_directories(assets.path() / "scenes");
    // The list names Start but no Start.json is written, so the list loads and the failure falls
    // on the scene document.
    std::ofstream(assets.path() / "scenes/build.json") << R"({"scenes": ["Start"]})";
    ProgramRun run = robocity("--assets " + assets.path().string() + " --data-dir " + data.path().string() + " --frames 3");
    EXPECT_EQ(WEXITSTATUS(run.status), 2);
    EXPECT_NE(run.output.find("robocity: Scene 'Start' could not be loaded: " + assets.path().string() +
                              "/scenes/Start.json: it does not exist"),
              std::string::npos)
        << run.output;
}

// An installed program finds its assets under its prefix, whatever the source tree holds.
TEST(EndToEnd, AnInstalledProgramTakesTheAssetsOfItsPrefix) {
    const char* bin = std::getenv("ROBOCITY_BIN");
    ASSERT_TRUE(bin);
    engine::testing::TempDir prefix, data;
    // The folder above ROBOCITY_BIN is handed to cmake --install, so it must be the build folder
    // itself.
    const std::filesystem::path build = std::filesystem::path(bin).parent_path();
    ProgramRun install = engine::testing::run_command("cmake --install " + build.string() + " --prefix " +
                                                      prefix.path().string() + " 2>&1");
    ASSERT_EQ(install.status, 0) << install.output;
    const std::filesystem::path installed = prefix.path() / "share/robocity/assets";
    // Shows that the assets really were installed; otherwise the missing list below would prove
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(installed / "scenes/Start.json"));

    // Without the installed scene list the program says so, which shows it looked there first.
    std::filesystem::remove(installed / "scenes/build.json");
    // Starts the installed binary directly, without ROBOCITY_ASSETS, so that the variable cannot
    // decide where assets are looked for.
    ProgramRun run = engine::testing::run_command("env -u ROBOCITY_ASSETS " + (prefix.path() / "bin/robocity").string() +
                                                  " --headless --frames 1 --data-dir " + data.path().string() + " 2>&1");
    EXPECT_EQ(WEXITSTATUS(run.status), 2);
    EXPECT_NE(run.output.find("no start scene: " + (installed / "scenes/build.json").string() + " does not exist"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("  " + installed.string() + " (install prefix)\n"), std::string::npos) << run.output;
    // The source tree must still be listed as a place looked at, although the missing file is
    // reported under the prefix.
    EXPECT_NE(run.output.find(" (source tree)\n"), std::string::npos) << run.output;
}

// The start-up heard: the menu background from the first scene, then the main menu's own theme in its
// place, with no silence on the way.
TEST(EndToEnd, TheStartUpRecordedHasTheMainMenuMusicAfterTheSplash) {
    engine::testing::TempDir data;
    const auto wav = data.path() / "start.wav";
    ProgramRun run = robocity("--data-dir " + data.path().string() + " --seconds 20 --consent yes --set audio.log=true "
                              "--audio-out " + wav.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto menu = run.output.find("Scene 'MainMenu' loaded");
    ASSERT_NE(menu, std::string::npos) << run.output;
    EXPECT_LT(run.output.find("[audio] play MenuBackground"), menu);
    // The search starts at the menu's load line, so a theme played earlier would not count.
    EXPECT_NE(run.output.find("[audio] play MainMenuTheme", menu), std::string::npos) << run.output;
    // Searches backwards for the bracket that opens the line's time stamp; atof skips the padding
    // and stops at the closing bracket, so "[   12.500]" gives 12.5.
    const double menu_time = std::atof(run.output.c_str() + run.output.rfind('[', menu) + 1);
    EXPECT_GT(menu_time, 5.0);

    std::string bytes = read(wav);
    // 44 bytes is the size of a plain PCM WAV header; the samples are read from that offset on.
    ASSERT_GT(bytes.size(), 44u);
    ASSERT_EQ(bytes.substr(0, 4), "RIFF");
    // The sample rate is little-endian from byte 24. Three of its four bytes are enough here:
    // 48000 is 0x80 + 0xBB * 256.
    const int rate = static_cast<unsigned char>(bytes[24]) | static_cast<unsigned char>(bytes[25]) << 8 |
                     static_cast<unsigned char>(bytes[26]) << 16;
    ASSERT_EQ(rate, 48000);
    // Four bytes make a frame, two 16-bit channels. Twenty seconds at 48000 are 960000 frames, and
    // the tolerance of 0.05 s allows 2400 more or less.
    const std::size_t frames = (bytes.size() - 44) / 4;
    EXPECT_NEAR(static_cast<double>(frames) / rate, 20.0, 0.05);
    // Loudness of each half second: music all the way, from the first scene to the main menu's theme.
    auto loudness = [&](double from) {
        double sum = 0;
        // A window is 24000 frames, cut short at the end of the recording so that no sample past
        // it is read.
        const std::size_t a = static_cast<std::size_t>(from * rate), b = std::min(frames, a + rate / 2);
        for (std::size_t i = a; i < b; ++i) {
            auto at = 44 + i * 4;
            // Takes the first channel only. The cast restores the sign: bytes 00 C0 make 0xC000,
            // which becomes -16384 and so -0.5.
            double v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                                 static_cast<unsigned char>(bytes[at + 1]) << 8) / 32768.0;
            sum += v * v;
        }
        // Root mean square of the window. An empty window gives 0 instead of a division by zero,
        // and so fails the lower bound below.
        return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
    };
    // The windows start at 0.5 s and the last one at 19 s, leaving out the first and last half
    // second. Steps of 0.5 are exact in a double, so the count does not drift.
    for (double t = 0.5; t < 19.5; t += 0.5) EXPECT_GT(loudness(t), 0.02) << "at " << t << " s";
    // A full-scale sine would measure about 0.71, so the upper bound fails on a theme that plays
    // close to full scale.
    for (double t = menu_time + 0.5; t < 19.5; t += 0.5) EXPECT_LT(loudness(t), 0.5) << "at " << t << " s";
}
