/*
 * Builds the controls text from the current key map each time the page is enabled. The axes come
 * first, then the buttons, then a fixed camera line.
 */
#include "game/ui/ControlsPanel.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Registry.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/KeyMap.hpp"
#include "engine/ui/Graphic.hpp"

ENGINE_COMPONENT(ControlsPanel)

namespace {

namespace in = engine::input;

// Keys and mouse buttons only: the controller's parts are not what a keyboard player looks for.
std::string sources(const std::vector<in::Source>& list) {
    std::string out;
    for (const auto& s : list) {
        if (s.kind == in::Source::Kind::Pad) continue;
        if (!out.empty()) out += " / ";
        out += in::source_label(s);
    }
    // An empty list, or one with controller parts only, shows as a dash.
    return out.empty() ? "-" : out;
}

std::string axis_line(const in::KeyMap& map, const char* name) {
    const in::AxisBinding* a = map.axis(name);
    if (!a) return "-";
    // With A and Left as negative sources and D as the positive one, the line reads "A / Left and
    // D".
    return sources(a->negative) + " and " + sources(a->positive);
}

}  // namespace

void ControlsPanel::describe(engine::Fields& f) {
    f("keyList", keyList);
}

void ControlsPanel::on_enable() {
    if (!keyList) return;
    const in::KeyMap& map = in::key_map();
    std::string text =
        "Steer: " + axis_line(map, "Horizontal") + "\nForward, back: " + axis_line(map, "Vertical");
    // The second string of each pair is the key map's lookup name and must keep its spelling; the
    // first is only shown. A button the map lacks gets no line.
    const std::pair<const char*, const char*> buttons[] = {
        {"Attack", "MeeleButton"},  {"Jump", "Jump"},         {"Run, boost", "Run"},
        {"Transform", "Transform"}, {"Interact", "Interact"}, {"Pause", "Pause"}};
    for (const auto& [label, name] : buttons)
        if (const in::ButtonBinding* b = map.button(name))
            text += std::string("\n") + label + ": " + sources(b->sources);
    text += "\nCamera: mouse with the right button held";
    keyList->set_text(text);
}
