#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/PointerEvents.hpp"

// The on-screen controls: buttons and touch pads on a canvas that drive the input layer's virtual
// buttons and axes by name, so the game reads them like keys ("MeeleButton", "Run", "Jump", "Mouse X1").
// The key map binds the same names to keys and controller buttons.
namespace engine {

namespace ui {
class Text;
}

// Held while the pointer holds it down or code presses it; let go when it is disabled. Its key
// label, when set, shows the key (or pointer or controller button) the key map binds to the same
// name, so the hint follows an edited controls.json.
class VirtualButton : public Behaviour, public ui::PointerDownHandler, public ui::PointerUpHandler {
public:
    std::string button_name = "Jump";
    Ref<ui::Text> key_label;

    void press(bool pressed);
    bool pressed() const { return pressed_; }
    // Held by any of its sources (this button, the keys and controller buttons of the same name):
    // what the button shows.
    bool held() const;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override { press(false); }
    void on_pointer_down(const ui::PointerEventData&) override { press(true); }
    void on_pointer_up(const ui::PointerEventData&) override { press(false); }

private:
    bool pressed_ = false;
};

// A pad that turns a drag over it into axes: each axis reads the drag's movement in pixels times
// sensitivity, like the mouse's movement (what moved between two frames counts in the next one, a
// frame without movement reads 0). An empty axis name is not driven.
class TouchPad : public Behaviour,
                 public ui::PointerDownHandler,
                 public ui::DragHandler,
                 public ui::PointerUpHandler {
public:
    std::string horizontal_axis = "Mouse X1";
    std::string vertical_axis;
    float sensitivity = 0.1f;

    // Movement in pixels (x right, y up), as the pointer drags.
    void drag(const Vec2& pixels);
    void release() { dragging_ = false; }
    bool dragging() const { return dragging_; }

    void describe(Fields& f) override;
    void on_disable() override { release(); }
    void on_pointer_down(const ui::PointerEventData&) override { dragging_ = true; }
    void on_drag(const ui::PointerEventData& d) override { drag(d.delta); }
    void on_pointer_up(const ui::PointerEventData&) override { release(); }

private:
    bool dragging_ = false;
};

}  // namespace engine
