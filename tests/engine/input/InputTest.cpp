#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/Input.hpp"
#include "engine/storage/Files.hpp"
#include "engine/testing/Sim.hpp"

using engine::Vec2;
using engine::read_file;
using Sim = engine::testing::Sim;
using namespace engine::input;

namespace {

struct Seen {
    bool down, held, up;
    bool operator==(const Seen&) const = default;
};
Seen key_seen(Key k) { return {key_down(k), key_held(k), key_up(k)}; }
Seen button_seen(const char* name) { return {button_down(name), button_held(name), button_up(name)}; }

}  // namespace

TEST(Keys, DownHeldUpEachLastOneFrame) {
    Sim sim;
    feed_key(Key::W, true);
    EXPECT_EQ(key_seen(Key::W), (Seen{false, false, false})) << "fed input waits for the next frame";
    sim.step();
    EXPECT_EQ(key_seen(Key::W), (Seen{true, true, false}));
    EXPECT_TRUE(any_key_down());
    sim.step();
    EXPECT_EQ(key_seen(Key::W), (Seen{false, true, false}));
    EXPECT_FALSE(any_key_down());
    feed_key(Key::W, false);
    sim.step();
    EXPECT_EQ(key_seen(Key::W), (Seen{false, false, true}));
    sim.step();
    EXPECT_EQ(key_seen(Key::W), (Seen{false, false, false}));
}

TEST(Keys, TapBetweenTwoFramesIsSeenAsDownAndUp) {
    Sim sim;
    feed_key(Key::Space, true);
    feed_key(Key::Space, false);
    sim.step();
    EXPECT_EQ(key_seen(Key::Space), (Seen{true, false, true}));
    EXPECT_EQ(button_seen("Jump"), (Seen{true, false, true}));
}

TEST(Keys, RepeatedPressIsOnePress) {
    Sim sim;
    feed_key(Key::A, true);
    sim.step();
    feed_key(Key::A, true);  // the system's key repeat
    sim.step();
    EXPECT_EQ(key_seen(Key::A), (Seen{false, true, false}));
}

TEST(Keys, NamesReadBothWays) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        auto k = static_cast<Key>(i);
        EXPECT_EQ(key_from_name(key_name(k)), k) << key_name(k);
    }
    EXPECT_EQ(key_from_name("leftshift"), Key::LeftShift);
    EXPECT_EQ(key_from_name("NoSuchKey"), Key::Unknown);
    EXPECT_EQ(key_from_name(""), Key::Unknown);
    EXPECT_EQ(pad_button_from_name("dpadup"), PadButton::DpadUp);
    EXPECT_EQ(pad_axis_from_name("Sideways"), PadAxis::Count);
}

// Hints name keys as their caps do, not as the key map spells them.
TEST(Keys, LabelsReadAsAPlayerNamesThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"LeftShift", "Left Shift"},
        {"RightCtrl", "Right Ctrl"},
        {"Space", "Space"},
        {"Return", "Enter"},
        {"Escape", "Esc"},
        {"PageDown", "Page Down"},
        {"Up", "Up Arrow"},
        {"Comma", ","},
        {"Backslash", "\\"},
        {"W", "W"},
        {"7", "7"},
        {"F11", "F11"},
        {"Mouse0", "Left Mouse Button"},
        {"Mouse1", "Right Mouse Button"},
        {"Mouse2", "Middle Mouse Button"},
        {"Pad A", "Pad A"},
        {"Pad RightShoulder", "Pad Right Shoulder"},
        {"Pad DpadUp", "Pad D-Pad Up"},
    };
    for (const auto& [name, label] : cases) {
        engine::input::Source source;
        ASSERT_TRUE(engine::input::parse_source(name, &source)) << name;
        EXPECT_EQ(engine::input::source_label(source), label) << name;
        EXPECT_EQ(engine::input::source_name(source), name) << "the key map keeps its own spelling";
    }
}

TEST(Axes, DefaultMapReadsKeysControllersAndMouse) {
    struct Case {
        const char* what;
        std::function<void()> feed;
        const char* axis;
        float expected;
    };
    const std::vector<Case> cases = {
        {"D", [] { feed_key(Key::D, true); }, "Horizontal", 1},
        {"Left arrow", [] { feed_key(Key::Left, true); }, "Horizontal", -1},
        {"A and D together cancel", [] { feed_key(Key::A, true); feed_key(Key::D, true); }, "Horizontal", 0},
        {"D and the right arrow stay at 1", [] { feed_key(Key::D, true); feed_key(Key::Right, true); }, "Horizontal", 1},
        {"W", [] { feed_key(Key::W, true); }, "Vertical", 1},
        {"stick pushed up (controllers report up as negative)", [] { feed_controller_axis(0, PadAxis::LeftY, -1); }, "Vertical", 1},
        {"stick at rest off centre", [] { feed_controller_axis(0, PadAxis::LeftX, 0.15f); }, "Horizontal", 0},
        {"stick half way past the dead zone", [] { feed_controller_axis(0, PadAxis::LeftX, 0.6f); }, "Horizontal", 0.5f},
        {"stick and key limited to 1", [] { feed_controller_axis(0, PadAxis::LeftX, 1); feed_key(Key::D, true); }, "Horizontal", 1},
        {"d-pad", [] { feed_controller_button(3, PadButton::DpadLeft, true); }, "Horizontal", -1},
        {"second controller", [] { feed_controller_axis(0, PadAxis::RightX, 0.1f); feed_controller_axis(1, PadAxis::RightX, -1); }, "Mouse X", -1},
        {"mouse right 30 pixels", [] { feed_pointer_move(100, 100); feed_pointer_move(130, 100); }, "Mouse X", 3},
        {"mouse up 20 pixels (y up)", [] { feed_pointer_move(100, 100); feed_pointer_move(100, 80); }, "Mouse Y", 2},
        {"mouse up with the right button turns the camera up",
         [] { feed_pointer_button(1, true); feed_pointer_move(100, 100); feed_pointer_move(100, 80); }, "Vertical Camera", -2},
        {"mouse right with the right button turns the camera",
         [] { feed_pointer_button(1, true); feed_pointer_move(10, 10); feed_pointer_move(20, 10); }, "Horizontal Camera", 1},
        {"mouse alone leaves the camera", [] { feed_pointer_move(10, 10); feed_pointer_move(20, 10); }, "Horizontal Camera", 0},
        {"right stick turns the camera without a button", [] { feed_controller_axis(0, PadAxis::RightX, 1); }, "Horizontal Camera", 1},
        {"wheel two notches", [] { feed_wheel(1); feed_wheel(1); }, "Mouse ScrollWheel", 0.2f},
        {"rotation pad key", [] { feed_key(Key::Q, true); }, "Mouse X1", -1},
    };
    for (const auto& c : cases) {
        Sim sim;
        c.feed();
        sim.step();
        EXPECT_NEAR(axis(c.axis), c.expected, 1e-5) << c.what;
    }
}

TEST(Axes, MouseMovementCountsForOneFrame) {
    Sim sim;
    feed_pointer_move(50, 50);
    sim.step();
    EXPECT_FLOAT_EQ(axis("Mouse X"), 0) << "the first position is no movement";
    feed_pointer_move(60, 55);
    feed_pointer_move(70, 40);
    sim.step();
    EXPECT_EQ(pointer().delta, Vec2(20, -10));
    EXPECT_FLOAT_EQ(axis("Mouse X"), 2);
    sim.step();
    EXPECT_FLOAT_EQ(axis("Mouse X"), 0);
    EXPECT_EQ(pointer().position, Vec2(70, 40));
}

TEST(Axes, UnknownNameReadsZeroAndIsLoggedOnce) {
    Sim sim;
    sim.step();
    EXPECT_EQ(axis("Throttle"), 0);
    EXPECT_EQ(axis("Throttle"), 0);
    EXPECT_FALSE(button_held("Fire9"));
    const char* tail = "\" is neither in the key map nor an on-screen control; it reads as not pressed";
    EXPECT_EQ(sim.log_count(std::string("Input axis \"Throttle") + tail), 1);
    EXPECT_EQ(sim.log_count(std::string("Input button \"Fire9") + tail), 1);
}

TEST(Pointer, ButtonsWheelAndText) {
    Sim sim;
    feed_pointer_move(12, 34);
    feed_pointer_button(1, true);
    feed_pointer_button(7, true);  // a button the game has no use for is ignored
    feed_wheel(-1);
    feed_text("h");
    feed_text("é");
    sim.step();
    const auto& p = pointer();
    EXPECT_EQ(p.position, Vec2(12, 34));
    EXPECT_TRUE(p.down[1] && p.held[1] && !p.up[1]);
    EXPECT_FALSE(p.held[0] || p.held[2]);
    EXPECT_FLOAT_EQ(p.wheel, -1);
    EXPECT_EQ(text_entered(), "hé");
    feed_pointer_button(1, false);
    sim.step();
    EXPECT_TRUE(!pointer().down[1] && !pointer().held[1] && pointer().up[1]);
    EXPECT_FLOAT_EQ(pointer().wheel, 0);
    EXPECT_EQ(text_entered(), "");
}

TEST(Buttons, KeysPointerAndControllerDriveTheSameName) {
    struct Case {
        const char* what;
        std::function<void(bool)> press;
        const char* button;
    };
    const std::vector<Case> cases = {
        {"left pointer button attacks", [](bool p) { feed_pointer_button(0, p); }, "MeeleButton"},
        {"J attacks", [](bool p) { feed_key(Key::J, p); }, "MeeleButton"},
        {"controller B attacks", [](bool p) { feed_controller_button(0, PadButton::B, p); }, "MeeleButton"},
        {"Shift runs", [](bool p) { feed_key(Key::LeftShift, p); }, "Run"},
        {"controller A jumps", [](bool p) { feed_controller_button(2, PadButton::A, p); }, "Jump"},
        {"Escape pauses", [](bool p) { feed_key(Key::Escape, p); }, "Pause"},
        {"T transforms", [](bool p) { feed_key(Key::T, p); }, "Transform"},
        {"F interacts", [](bool p) { feed_key(Key::F, p); }, "Interact"},
        {"code presses the on-screen button", [](bool p) { press_virtual_button("MeeleButton", p); }, "MeeleButton"},
    };
    for (const auto& c : cases) {
        Sim sim;
        c.press(true);
        sim.step();
        EXPECT_EQ(button_seen(c.button), (Seen{true, true, false})) << c.what;
        sim.step();
        EXPECT_EQ(button_seen(c.button), (Seen{false, true, false})) << c.what;
        c.press(false);
        sim.step();
        EXPECT_EQ(button_seen(c.button), (Seen{false, false, true})) << c.what;
    }
}

TEST(Buttons, HeldWhileAnyOfItsSourcesIsHeld) {
    Sim sim;
    feed_key(Key::J, true);
    press_virtual_button("MeeleButton", true);
    sim.step();
    feed_key(Key::J, false);
    sim.step();
    EXPECT_TRUE(button_held("MeeleButton"));
    EXPECT_FALSE(button_down("MeeleButton"));
}

TEST(VirtualControls, ButtonsAndAxesOutsideTheKeyMap) {
    Sim sim;
    press_virtual_button("KickButton", true);
    set_virtual_axis("Horizontal Camera", 0.5f);
    set_virtual_axis("Steer", -0.25f);
    sim.step();
    EXPECT_TRUE(button_down("KickButton"));
    EXPECT_FLOAT_EQ(axis("Steer"), -0.25f);
    feed_controller_axis(0, PadAxis::RightX, 0.6f);
    sim.step();
    EXPECT_FLOAT_EQ(axis("Horizontal Camera"), 1.0f) << "the touch pad adds to the stick";
    EXPECT_FLOAT_EQ(axis("Steer"), -0.25f) << "a virtual axis keeps its value";
    EXPECT_FALSE(sim.logged("neither in the key map"));
}

TEST(Controllers, UnpluggingReleasesItsButtonsOnce) {
    Sim sim;
    feed_controller_added(5);
    feed_controller_button(5, PadButton::A, true);
    feed_controller_axis(5, PadAxis::LeftX, 1);
    sim.step();
    EXPECT_EQ(controller_count(), 1);
    EXPECT_TRUE(button_held("Jump"));
    feed_controller_removed(5);
    EXPECT_EQ(controller_count(), 0);
    sim.step();
    EXPECT_EQ(button_seen("Jump"), (Seen{false, false, true}));
    EXPECT_FLOAT_EQ(axis("Horizontal"), 0);
    sim.step();
    EXPECT_EQ(button_seen("Jump"), (Seen{false, false, false}));
    feed_controller_added(5);
    feed_controller_button(5, PadButton::A, true);
    sim.step();
    EXPECT_TRUE(button_down("Jump")) << "plugged in again, it works again";
}

TEST(Controllers, ReleaseAllLetsGoOfEverything) {
    Sim sim;
    feed_key(Key::W, true);
    feed_pointer_button(0, true);
    feed_controller_button(0, PadButton::X, true);
    feed_controller_axis(0, PadAxis::LeftX, -1);
    sim.step();
    release_all();
    sim.step();
    EXPECT_TRUE(key_up(Key::W));
    EXPECT_TRUE(pointer().up[0]);
    EXPECT_TRUE(button_up("Interact"));
    EXPECT_FLOAT_EQ(axis("Horizontal"), 0);
}

// ---- the key map file

namespace {

std::string file_text(const std::filesystem::path& p) { return read_file(p).value_or("<missing>"); }
void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

}  // namespace

TEST(KeyMapFile, MissingFileIsWrittenWithTheDefaults) {
    Sim sim;
    auto file = sim.data_dir() / "controls.json";
    sim.step();
    key_map();
    std::vector<std::string> problems;
    KeyMap read = KeyMap::parse(file_text(file), &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(read.to_json(), KeyMap::defaults().to_json());
    EXPECT_NE(file_text(file).find("\"MeeleButton\""), std::string::npos);
}

TEST(KeyMapFile, EditedEntriesReplaceTheirDefaults) {
    Sim sim;
    write(sim.data_dir() / "controls.json", R"({
        "buttons": {"Jump": ["K", "Pad Y"], "Horn": ["H"]},
        "axes": {"Horizontal": {"positive": ["L"], "negative": ["H"]}, "Zoom": {"mouse": "Wheel", "mouse_scale": 2}}
    })");
    feed_key(Key::L, true);
    feed_key(Key::K, true);
    feed_key(Key::D, true);
    feed_wheel(1);
    sim.step();
    EXPECT_TRUE(button_down("Jump"));
    EXPECT_TRUE(button_down("Horn") == false);
    EXPECT_FLOAT_EQ(axis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(axis("Zoom"), 2);
    EXPECT_NE(key_map().button("Run"), nullptr) << "entries not in the file keep their defaults";
    EXPECT_EQ(key_map().axis("Horizontal")->pad, PadAxis::Count) << "an entry is replaced as a whole";
    feed_key(Key::Space, true);
    sim.step();
    EXPECT_FALSE(button_down("Jump")) << "Space no longer jumps";
}

TEST(KeyMapFile, BrokenFileIsReportedKeptAndTheDefaultsUsed) {
    const std::string message = "it is not a JSON object; the default controls are used and the file is left as it is";
    for (const std::string text : {"{\"buttons\": {\"Jump\": [\"Space\"", "[1, 2]", ""}) {
        Sim sim;
        auto file = sim.data_dir() / "controls.json";
        write(file, text);
        feed_key(Key::Space, true);
        sim.step();
        EXPECT_TRUE(button_down("Jump")) << text;
        EXPECT_TRUE(sim.logged(file.string() + ": " + message)) << text;
        EXPECT_TRUE(sim.logs().back().level == engine::log::Level::Error) << text;
        EXPECT_EQ(file_text(file), text) << "the player's file is left as it is";
    }
}

TEST(KeyMapFile, BadEntryKeepsItsDefaultAndTheRestIsRead) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"buttons": {"Jump": ["Spacebar"]}})", "buttons \"Jump\" has \"Spacebar\", which is no key"},
        {R"({"buttons": {"Jump": "Space"}})", "buttons \"Jump\" expects a list of key names"},
        {R"({"buttons": {"Jump": ["Pad Z"]}})", "buttons \"Jump\" has \"Pad Z\""},
        {R"({"buttons": {"Jump": ["Mouse7"]}})", "buttons \"Jump\" has \"Mouse7\""},
        {R"({"axes": {"Jump": {"mouse": "Z"}}})", "axes \"Jump\" mouse is \"Z\""},
        {R"({"axes": {"Jump": {"pad": "Knob"}}})", "axes \"Jump\" pad is \"Knob\""},
        {R"({"axes": {"Jump": {"speed": 3}}})", "axes \"Jump\" has an unknown field \"speed\""},
        {R"({"axes": {"Jump": {"pad_scale": "fast"}}})", "axes \"Jump\" pad_scale expects a number"},
        {R"({"axes": {"Jump": {"mouse_while": ["Mouse9"]}}})", "axes \"Jump\" mouse_while has \"Mouse9\""},
        {R"({"keys": {}})", "unknown section \"keys\""},
        {R"({"axes": []})", "\"axes\" is not an object of names"},
    };
    for (const auto& [text, message] : cases) {
        std::vector<std::string> problems;
        KeyMap m = KeyMap::parse(text, &problems);
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_NE(problems[0].find(message), std::string::npos) << problems[0];
        ASSERT_NE(m.button("Jump"), nullptr);
        EXPECT_EQ(m.button("Jump")->sources, KeyMap::defaults().button("Jump")->sources) << text;
    }
    std::vector<std::string> problems;
    KeyMap m = KeyMap::parse(R"({"buttons": {"Jump": ["Nope"], "Run": ["R"]}})", &problems);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(m.button("Run")->sources, (std::vector<Source>{{Source::Kind::Key, static_cast<int>(Key::R)}}));
}
