#include "engine/packages/controls/OnScreenControls.hpp"

#include "engine/core/Registry.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

ENGINE_COMPONENT(VirtualButton)
ENGINE_COMPONENT(TouchPad)

void VirtualButton::describe(Fields& f) {
    f("buttonName", button_name);
    f("keyLabel", key_label);
}

void VirtualButton::on_enable() {
    ui::Text* label = key_label.get();
    if (!label) return;
    const input::ButtonBinding* binding = input::key_map().button(button_name);
    // Keys first: the pointer's buttons press the button on screen anyway.
    std::string shown;
    if (binding) {
        for (const auto& s : binding->sources)
            if (s.kind == input::Source::Kind::Key) {
                shown = input::source_name(s);
                break;
            }
        if (shown.empty() && !binding->sources.empty()) shown = input::source_name(binding->sources.front());
    }
    label->set_text(shown);
}

void VirtualButton::press(bool pressed) {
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

}  // namespace engine
