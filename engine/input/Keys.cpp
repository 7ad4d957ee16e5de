/*
 * Turns keys, controller buttons and controller axes into names and back, and into the words a
 * player reads. The enum value is the index into a constant name table, so a name is fetched by
 * position and a value is found by scanning for its name. Labels build on the same names: keys
 * take a replacement from a short list where there is one, and pad buttons get spaces put in. The
 * tables never change, so calls need no order.
 */
#include "engine/input/Keys.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace engine::input {
namespace {

// Entries follow the order of the enum, since the position is the value: Key::A is 1 and reads
// "A". A key put in the middle of one must go in the same place in the other, or the later names
// shift. Too many entries fail to compile, but too few leave empty names at the end.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kKeyNames = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Comma", "Period", "Minus", "Equals", "Slash", "Semicolon", "Apostrophe", "LeftBracket", "RightBracket",
    "Backslash", "Grave",
};
constexpr std::array<std::string_view, static_cast<int>(PadButton::Count)> kPadButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
};
constexpr std::array<std::string_view, static_cast<int>(PadAxis::Count)> kPadAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};

// The keys whose name in the key map is not what their cap says.
constexpr std::pair<Key, std::string_view> kKeyLabels[] = {
    {Key::Return, "Enter"},
    {Key::Escape, "Esc"},
    {Key::PageUp, "Page Up"},
    {Key::PageDown, "Page Down"},
    {Key::Left, "Left Arrow"},
    {Key::Right, "Right Arrow"},
    {Key::Up, "Up Arrow"},
    {Key::Down, "Down Arrow"},
    {Key::LeftShift, "Left Shift"},
    {Key::RightShift, "Right Shift"},
    {Key::LeftCtrl, "Left Ctrl"},
    {Key::RightCtrl, "Right Ctrl"},
    {Key::LeftAlt, "Left Alt"},
    {Key::RightAlt, "Right Alt"},
    {Key::Comma, ","},
    {Key::Period, "."},
    {Key::Minus, "-"},
    {Key::Equals, "="},
    {Key::Slash, "/"},
    {Key::Semicolon, ";"},
    {Key::Apostrophe, "'"},
    {Key::LeftBracket, "["},
    {Key::RightBracket, "]"},
    {Key::Backslash, "\\"},
    {Key::Grave, "`"},
};

// "RightShoulder" reads "Right Shoulder".
std::string spaced_words(std::string_view name) {
    std::string out;
    for (char c : name) {
        // Nothing goes before the first letter, so "A" stays "A".
        if (!out.empty() && std::isupper(static_cast<unsigned char>(c))) out += ' ';
        out += c;
    }
    return out;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <class E, std::size_t N>
E find_name(const std::array<std::string_view, N>& names, std::string_view name, E missing) {
    // The caller picks what a failed search gives: Unknown for keys, but Count for pad parts,
    // where 0 is already a real button or axis.
    for (std::size_t i = 0; i < N; ++i)
        if (same_name(names[i], name)) return static_cast<E>(i);
    return missing;
}

template <class E, std::size_t N>
std::string_view name_of(const std::array<std::string_view, N>& names, E value) {
    // Count, and negative values once cast to unsigned, land at or beyond N and read "Unknown".
    auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view("Unknown");
}

}  // namespace

std::string_view key_name(Key key) { return name_of(kKeyNames, key); }
Key key_from_name(std::string_view name) {
    if (same_name(name, "Unknown")) return Key::Unknown;
    return find_name(kKeyNames, name, Key::Unknown);
}
std::string_view pad_button_name(PadButton button) { return name_of(kPadButtonNames, button); }
PadButton pad_button_from_name(std::string_view name) { return find_name(kPadButtonNames, name, PadButton::Count); }
std::string_view pad_axis_name(PadAxis axis) { return name_of(kPadAxisNames, axis); }
PadAxis pad_axis_from_name(std::string_view name) { return find_name(kPadAxisNames, name, PadAxis::Count); }

std::string key_label(Key key) {
    // Keys not in the list, such as Space or F1, are shown by their key map name.
    for (const auto& [k, label] : kKeyLabels)
        if (k == key) return std::string(label);
    return std::string(key_name(key));
}

std::string pad_button_label(PadButton button) {
    std::string_view name = pad_button_name(button);
    // For a name shorter than four letters substr gives the whole name, so "A" just fails the
    // comparison.
    if (name.substr(0, 4) == "Dpad") return "D-Pad " + std::string(name.substr(4));
    return spaced_words(name);
}

}  // namespace engine::input
