#pragma once

#include <string>
#include <string_view>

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

// The key the key map binds to a button now (keys first, else its first source: a pointer or
// controller button), or to one end of an axis ("W" for Vertical's positive end); empty when none.
std::string bound_key(std::string_view button);
std::string bound_key(std::string_view axis, bool positive);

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

// A key for an on-screen button: a press of the key map's button of that name clicks the button on
// this object, as a tap on it would ("Interact" on F clicks the interact button while it shows).
class ButtonShortcut : public Behaviour {
public:
    std::string button_name = "Interact";

    void describe(Fields& f) override;
    void update() override;
};

// A text that names the controls bound now: each {Name} of its template becomes the key bound to
// that button, {Name+} and {Name-} the keys of an axis's two ends ("Move with {Vertical+}" reads
// "Move with W"), filled whenever the object is shown, so a hint follows an edited controls.json.
// Without a template it takes its text's own as the template.
class KeyHintText : public Behaviour {
public:
    std::string text_template;
    Ref<ui::Text> text;

    // The template with every control's key put in.
    static std::string fill(std::string_view text_template);

    void describe(Fields& f) override;
    void on_enable() override;
};

}  // namespace engine
