#pragma once

#include <string>
#include <string_view>

// The keys, pointer buttons and controller parts the input layer knows, and their names in the key map.
namespace engine::input {

// Keys by their place on the keyboard (a French keyboard's Z moves like a US keyboard's W).
enum class Key : int {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Comma, Period, Minus, Equals, Slash, Semicolon, Apostrophe, LeftBracket, RightBracket, Backslash, Grave,
    Count
};

// Controller buttons and axes in the usual game-pad layout (A at the bottom of the four face buttons).
enum class PadButton : int {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Names as written in controls.json ("W", "Space", "LeftShift", "F11"); Unknown / Count for a
// name that is none of them. Names compare without regard to case.
std::string_view key_name(Key key);
Key key_from_name(std::string_view name);
std::string_view pad_button_name(PadButton button);  // "A", "Start", "DpadUp"
PadButton pad_button_from_name(std::string_view name);
std::string_view pad_axis_name(PadAxis axis);  // "LeftX", "RightTrigger"
PadAxis pad_axis_from_name(std::string_view name);

// What a player reads on a hint: "Left Shift", "Enter", "Page Up", ",", "Right Shoulder", "D-Pad Up".
std::string key_label(Key key);
std::string pad_button_label(PadButton button);

}  // namespace engine::input
