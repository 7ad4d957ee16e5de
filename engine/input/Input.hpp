#pragma once

#include <string>
#include <string_view>

#include "engine/input/KeyMap.hpp"
#include "engine/input/Keys.hpp"
#include "engine/math/Math.hpp"

// What the player does, as the game reads it: keys, the pointer, named buttons and axes of the key
// map, the on-screen controls' virtual buttons and axes, typed text and game controllers. One state
// per runtime. Sources (the window, the autoplay driver, tests) feed it between frames; what they
// feed shows from the start of the next frame, and "down" and "up" hold for exactly that frame.
namespace engine::input {

// Pointer buttons: 0 left (or a touch), 1 right, 2 middle.
struct PointerState {
    Vec2 position{0, 0};  // pixels of the drawn picture, y down from the top
    bool down[3]{}, held[3]{}, up[3]{};
    float wheel = 0;      // notches this frame, positive away from the player
    Vec2 delta{0, 0};     // movement this frame in pixels, y down
};
const PointerState& pointer();

bool key_held(Key key);
bool key_down(Key key);
bool key_up(Key key);
bool any_key_down();

// A named axis this frame (see AxisBinding), plus the virtual axis of that name. A name that is
// neither in the key map nor set by an on-screen control reads 0 and is logged once.
float axis(std::string_view name);
// A named button of the key map, or a virtual button of the on-screen controls, held this frame,
// or pressed or released since the last frame.
bool button_held(std::string_view name);
bool button_down(std::string_view name);
bool button_up(std::string_view name);

// Text typed since the last frame (UTF-8).
const std::string& text_entered();

// Controllers plugged in now.
int controller_count();

// ---- the on-screen controls (and code that presses them)
void press_virtual_button(std::string_view name, bool pressed);
// Stays at the value until set again.
void set_virtual_axis(std::string_view name, float value);
// Movement of a touch pad: what is added up between two frames is the axis's part in the next frame
// (as the mouse's movement is), 0 in a frame without movement.
void move_virtual_axis(std::string_view name, float amount);

// ---- feeding: the window, the autoplay driver, tests
void feed_key(Key key, bool pressed);
void feed_pointer_move(float x, float y);
void feed_pointer_button(int button, bool pressed);
void feed_wheel(float dy);
void feed_text(std::string_view utf8);
// value -1..1 for sticks (y down positive, as controllers report it), 0..1 for triggers.
void feed_controller_axis(int controller, PadAxis axis, float value);
void feed_controller_button(int controller, PadButton button, bool pressed);
void feed_controller_added(int controller);
void feed_controller_removed(int controller);
// Everything held is let go (the window lost the focus and will not see the releases).
void release_all();
// A press of this pointer button that the interface took (it landed on a widget) is the widget's:
// the key map's buttons and axes bound to the pointer button do not see it, down to its release.
void capture_pointer_press(int button);

// The key map in use: controls.json of the data folder, read when input is first used.
const KeyMap& key_map();
void set_key_map(KeyMap map);

}  // namespace engine::input
