#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Keys.hpp"

// The key map: which keys, pointer buttons and controller parts drive each named button and axis.
// It lives in controls.json in the persistent data folder, where a player may edit it.
namespace engine::input {

// One thing that can be held: a key ("W"), a pointer button ("Mouse0" left, "Mouse1" right,
// "Mouse2" middle) or a controller button ("Pad A").
struct Source {
    enum class Kind { Key, Mouse, Pad };
    Kind kind = Kind::Key;
    int code = 0;
    bool operator==(const Source&) const = default;
};
// The source a name stands for; false when the name is none.
bool parse_source(std::string_view name, Source* out);
std::string source_name(const Source& s);
// The name a player reads on hints and the controls list: "Left Shift", "Left Mouse Button", "Pad A".
std::string source_label(const Source& s);

struct ButtonBinding {
    std::string name;
    std::vector<Source> sources;
};

// An axis adds up its parts: +1 while a positive source is held, -1 while a negative one is, the
// controller axis times pad_scale (outside the dead zone), all limited to -1..1; then the pointer's
// movement this frame in pixels (x right, y up) or the wheel's notches, times mouse_scale; with
// mouse_while, only while one of those sources is held (the camera turns while the right button is).
struct AxisBinding {
    enum class Mouse { None, X, Y, Wheel };
    std::string name;
    std::vector<Source> positive, negative;
    Mouse mouse = Mouse::None;
    float mouse_scale = 0.1f;
    PadAxis pad = PadAxis::Count;  // Count: none
    float pad_scale = 1.0f;
    std::vector<Source> mouse_while;  // empty: always
};

struct KeyMap {
    std::vector<ButtonBinding> buttons;
    std::vector<AxisBinding> axes;

    const ButtonBinding* button(std::string_view name) const;
    const AxisBinding* axis(std::string_view name) const;

    // Move with WASD or the arrows, the camera with the mouse while the right button is held, Space
    // jumps, Shift runs (boost in the vehicle), T transforms, F interacts, the left button or J
    // attacks, 1 to 4 are the special attacks (smash, blast, fire ball, beam) and K kicks, Escape
    // pauses; a controller drives the same names.
    static KeyMap defaults();
    // The defaults with the entries of a controls.json text put over them, entry by entry. An entry
    // that cannot be read keeps its default and adds a line to problems; a text that is not a JSON
    // object gives the defaults and one problem.
    static KeyMap parse(std::string_view json_text, std::vector<std::string>* problems);
    std::string to_json() const;

    // controls.json: written with the defaults when missing; every problem is logged and names the file.
    static KeyMap load(const std::filesystem::path& file);
};

}  // namespace engine::input
