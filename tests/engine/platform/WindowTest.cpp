/*
 * Drives one real 320x200 window with synthetic SDL events and checks what reaches the engine's
 * input and application state. Events go into SDL's queue, pump_events() hands them on, and a step
 * of the Sim turns them into the frame's key, button and axis values; pausing and quitting show
 * straight after the pump. The window is shared by the suite while each test that needs a Sim
 * builds its own, so tests that resize it, take its focus or make it fullscreen undo that before
 * they end.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <png.h>

#include "engine/core/App.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Settings.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Window.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"

using engine::input::Key;
using engine::input::PadButton;
using engine::platform::Window;
using Sim = engine::testing::Sim;

namespace {

// One window for the suite: opening one per test would cost the most of its time.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::platform::display_available()) << "window tests run under xvfb-run";
        engine::platform::WindowOptions o;
        o.width = 320;
        o.height = 200;
        std::string error;
        // Ownership passes from the smart pointer to the static raw pointer, which
        // TearDownTestSuite deletes.
        window_ = Window::create(o, &error).release();
        ASSERT_NE(window_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so tests can use window_
        // without checking it when the suite's set-up failed.
        ASSERT_NE(window_, nullptr);
        window_->pump_events();  // whatever the window system sent before the test
    }

    // Finds the window through the current GL context, so that context must be current on the
    // calling thread.
    static Uint32 window_id() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }
    // Fills in both the physical key and the layout's key code, as a real event would.
    // SDL_PushEvent copies the event, so a local one is enough.
    static void push_key(SDL_Scancode code, bool pressed) {
        SDL_Event e{};
        e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window_id();
        e.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&e);
    }
    // Only the notification is queued: the real window is not minimised, unfocused or closed by
    // it.
    static void push_window_event(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window_id();
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    // D is held down, then the window loses the focus (a frame after each).
    static void hold_a_key_and_lose_the_focus(Sim& sim) {
        // The step after the press lets it count as held before the focus goes. No key-up is ever
        // pushed, so a release seen afterwards can only come from the focus loss.
        push_key(SDL_SCANCODE_D, true);
        window_->pump_events();
        sim.step();
        push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
        window_->pump_events();
        sim.step();
    }

    static Window* window_;
};
Window* WindowTest::window_ = nullptr;

// Keeps every notification in order, so a repeated pause would show as an extra entry.
class PauseProbe : public engine::Behaviour {
public:
    void on_application_pause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

}  // namespace

TEST_F(WindowTest, OpensWithAnOpenGl33CoreContextOfItsSize) {
    // epoxy reports major * 10 + minor, so 3.3 is 33.
    EXPECT_GE(epoxy_gl_version(), 33);
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    EXPECT_TRUE(mask & GL_CONTEXT_CORE_PROFILE_BIT);
    auto [w, h] = window_->drawable_size();
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
}

TEST_F(WindowTest, ResizedTheDrawableSizeFollows) {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    SDL_SetWindowSize(w, 400, 260);
    window_->pump_events();
    EXPECT_EQ(window_->drawable_size(), std::make_pair(400, 260));
    // Back to the suite's size, which other tests may expect of the shared window.
    SDL_SetWindowSize(w, 320, 200);
    window_->pump_events();
    EXPECT_EQ(window_->drawable_size(), std::make_pair(320, 200));
}

TEST_F(WindowTest, KeysReachKeysButtonsAndAxes) {
    Sim sim;
    push_key(SDL_SCANCODE_W, true);
    push_key(SDL_SCANCODE_SPACE, true);
    // W and the left arrow belong to different axes, so neither cancels the other: Vertical reads
    // 1 and Horizontal -1.
    push_key(SDL_SCANCODE_LEFT, true);
    ASSERT_TRUE(window_->pump_events());
    sim.step();
    EXPECT_TRUE(engine::input::key_down(Key::W));
    EXPECT_FLOAT_EQ(engine::input::axis("Vertical"), 1);
    EXPECT_FLOAT_EQ(engine::input::axis("Horizontal"), -1);
    EXPECT_TRUE(engine::input::button_down("Jump"));
    push_key(SDL_SCANCODE_W, false);
    push_key(SDL_SCANCODE_SPACE, false);
    push_key(SDL_SCANCODE_LEFT, false);
    window_->pump_events();
    sim.step();
    EXPECT_TRUE(engine::input::key_up(Key::W));
    EXPECT_TRUE(engine::input::button_up("Jump"));
    EXPECT_FLOAT_EQ(engine::input::axis("Vertical"), 0);
}

TEST_F(WindowTest, PointerMotionButtonsAndWheelReachThePointer) {
    Sim sim;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_id();
    e.motion.x = 40;
    e.motion.y = 30;
    SDL_PushEvent(&e);
    // SDL_Event is a union: without clearing, the motion's coordinates would remain in the button
    // event's fields.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = window_id();
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = window_id();
    e.wheel.y = 1;
    e.wheel.preciseY = 1;
    SDL_PushEvent(&e);
    window_->pump_events();
    sim.step();
    const auto& p = engine::input::pointer();
    EXPECT_EQ(p.position, engine::Vec2(40, 30));
    // The engine's index differs from SDL's numbering, where the right button is 3.
    EXPECT_TRUE(p.down[1]);
    EXPECT_FLOAT_EQ(engine::input::axis("Mouse ScrollWheel"), 0.1f);
}

TEST_F(WindowTest, ControllerButtonsAndSticksReachTheSameNames) {
    Sim sim;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With SDL's full controller counts, the controller's own button and axis constants serve as
    // the raw indices set below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device));
    window_->pump_events();
    sim.step();
    ASSERT_EQ(engine::input::controller_count(), 1);
    // SDL finds a joystick by instance id only once it has been opened. The test never opens it,
    // so the pump and step above must come first.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // SDL's stick Y axis grows downwards, so -32767 is fully up and reads as +1 on Vertical.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    window_->pump_events();
    sim.step();
    EXPECT_TRUE(engine::input::button_down("Jump"));
    EXPECT_NEAR(engine::input::axis("Vertical"), 1, 1e-3);
    EXPECT_NEAR(engine::input::axis("Horizontal Camera"), 1, 1e-3);

    // Detached with the button still pressed and the sticks still pushed, so the releases below
    // come from the removal alone.
    SDL_JoystickDetachVirtual(device);
    window_->pump_events();
    sim.step();
    EXPECT_TRUE(engine::input::button_up("Jump")) << "unplugging lets go of the button";
    EXPECT_FLOAT_EQ(engine::input::axis("Vertical"), 0);
    sim.step();
    EXPECT_EQ(engine::input::controller_count(), 0);
}

TEST_F(WindowTest, LosingTheFocusPausesAndReleasesWhatWasHeld) {
    Sim sim;
    auto* probe = sim.add<PauseProbe>();
    hold_a_key_and_lose_the_focus(sim);
    EXPECT_TRUE(engine::app::paused());
    EXPECT_FLOAT_EQ(engine::input::axis("Horizontal"), 0) << "the key's release happens where the window cannot see it";
    push_window_event(SDL_WINDOWEVENT_MINIMIZED);
    // Focus returns while the window still counts as minimised; both conditions must clear before
    // the application resumes.
    push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    window_->pump_events();
    EXPECT_TRUE(engine::app::paused()) << "still minimised";
    push_window_event(SDL_WINDOWEVENT_RESTORED);
    window_->pump_events();
    EXPECT_FALSE(engine::app::paused());
    // Minimising while already paused adds no second call: four events give one pause and one
    // resume.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
}

TEST_F(WindowTest, WithPausingOffLosingTheFocusOnlyLetsGo) {
    Sim sim;
    engine::settings::set("window.pause_on_focus_loss", "false");
    hold_a_key_and_lose_the_focus(sim);
    EXPECT_FALSE(engine::app::paused());
    EXPECT_TRUE(engine::input::key_up(Key::D));
    // Gives the shared window its focus back for the tests that follow.
    push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    window_->pump_events();
}

TEST_F(WindowTest, TypedTextReachesTextEntry) {
    Sim sim;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window_id();
    // The last two bytes are one character in UTF-8, so this checks that multi-byte text arrives
    // whole. snprintf keeps the copy within SDL's fixed array and terminates it.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "Zo\xc3\xab");
    SDL_PushEvent(&e);
    window_->pump_events();
    sim.step();
    EXPECT_EQ(engine::input::text_entered(), "Zo\xc3\xab");
}

TEST_F(WindowTest, ClosingQuitsTheApplicationAndSavesThePreferences) {
    Sim sim;
    engine::prefs::set_int("Coins", 250);
    sim.step();
    push_window_event(SDL_WINDOWEVENT_CLOSE);
    // A false return is how the pump reports the close. The window object itself stays alive for
    // the remaining tests.
    EXPECT_FALSE(window_->pump_events());
    EXPECT_TRUE(engine::app::quit_requested());
    // What the program does when the application asks to quit.
    sim.quit();
    auto saved = engine::read_file(sim.data_dir() / "prefs.json");
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("\"Coins\": 250"), std::string::npos) << *saved;
}

TEST_F(WindowTest, F11TogglesFullscreen) {
    EXPECT_FALSE(window_->fullscreen());
    push_key(SDL_SCANCODE_F11, true);
    // Press and release arrive in one pump and must toggle only once; acting on both would end
    // windowed again.
    push_key(SDL_SCANCODE_F11, false);
    window_->pump_events();
    EXPECT_TRUE(window_->fullscreen());
    // The desktop flag includes the plain fullscreen bit, so this test is true for either kind of
    // fullscreen.
    EXPECT_TRUE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    push_key(SDL_SCANCODE_F11, true);
    push_key(SDL_SCANCODE_F11, false);
    window_->pump_events();
    EXPECT_FALSE(window_->fullscreen());
}
