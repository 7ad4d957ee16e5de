#include "engine/packages/controls/OnScreenControls.hpp"

#include "engine/core/Registry.hpp"
#include "engine/input/Input.hpp"

namespace engine {

ENGINE_COMPONENT(VirtualButton)
ENGINE_COMPONENT(TouchPad)

void VirtualButton::describe(Fields& f) { f("buttonName", button_name); }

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
