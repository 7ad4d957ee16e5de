/*
 * Ties canvas widgets to the input layer by control name, in both directions. Presses and drags go
 * out as virtual button and axis input, while a press of a named button can come back as a click
 * on a widget. Labels and hint texts ask the key map for the bound source when they are enabled,
 * so a binding changed while they show appears at the next enable.
 */
#include "engine/packages/controls/OnScreenControls.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

ENGINE_COMPONENT(VirtualButton)
ENGINE_COMPONENT(TouchPad)
ENGINE_COMPONENT(KeyHintText)
ENGINE_COMPONENT(ButtonShortcut)

namespace {

// Takes the first key wherever it stands in the list; with no key the first source stands in, and
// an empty list gives an empty string.
std::string shown_source(const std::vector<input::Source>& sources) {
    for (const auto& s : sources)
        if (s.kind == input::Source::Kind::Key) return input::source_label(s);
    return sources.empty() ? std::string() : input::source_label(sources.front());
}

}  // namespace

std::string bound_key(std::string_view button) {
    const input::ButtonBinding* binding = input::key_map().button(button);
    return binding ? shown_source(binding->sources) : std::string();
}

std::string bound_key(std::string_view axis, bool positive) {
    const input::AxisBinding* binding = input::key_map().axis(axis);
    return binding ? shown_source(positive ? binding->positive : binding->negative) : std::string();
}

void VirtualButton::describe(Fields& f) {
    f("buttonName", button_name);
    f("keyLabel", key_label);
}

void VirtualButton::on_enable() {
    // Keys first: the pointer's buttons press the button on screen anyway.
    if (ui::Text* label = key_label.get()) label->set_text(bound_key(button_name));
}

void VirtualButton::press(bool pressed) {
    // Repeats are dropped, so on_disable can call press(false) on a button that is not down
    // without sending a release.
    if (pressed == pressed_) return;
    pressed_ = pressed;
    input::press_virtual_button(button_name, pressed);
}

bool VirtualButton::held() const { return input::button_held(button_name); }

void TouchPad::describe(Fields& f) {
    f("horizontalAxis", horizontal_axis);
    f("verticalAxis", vertical_axis);
    f("sensitivity", sensitivity);
}

void TouchPad::drag(const Vec2& pixels) {
    dragging_ = true;
    if (!horizontal_axis.empty()) input::move_virtual_axis(horizontal_axis, pixels.x * sensitivity);
    if (!vertical_axis.empty()) input::move_virtual_axis(vertical_axis, pixels.y * sensitivity);
}

void ButtonShortcut::describe(Fields& f) { f("buttonName", button_name); }

void ButtonShortcut::update() {
    if (!input::button_down(button_name)) return;
    if (auto* button = get_component<ui::Button>()) button->click();
}

void KeyHintText::describe(Fields& f) {
    f("template", text_template);
    f("text", text);
}

std::string KeyHintText::fill(std::string_view in) {
    std::string out;
    for (std::size_t i = 0; i < in.size();) {
        const std::size_t close = in[i] == '{' ? in.find('}', i) : std::string_view::npos;
        // A '{' with no '}' after it is copied as plain text.
        if (close == std::string_view::npos) {
            out += in[i++];
            continue;
        }
        std::string_view name = in.substr(i + 1, close - i - 1);
        // back() on an empty view is undefined, so "{}" gets '\0' and goes to the button lookup.
        const char end = name.empty() ? '\0' : name.back();
        // For "{Vertical+}" end is '+', so the axis lookup gets "Vertical" and true.
        out += end == '+' || end == '-' ? bound_key(name.substr(0, name.size() - 1), end == '+') : bound_key(name);
        i = close + 1;
    }
    return out;
}

void KeyHintText::on_enable() {
    if (!text) text = get_component<ui::Text>();
    ui::Text* t = text.get();
    if (!t) return;
    // Kept before the first fill overwrites the text, so later enables still find the {Name}
    // marks.
    if (text_template.empty()) text_template = t->text();
    t->set_text(fill(text_template));
}

}  // namespace engine
