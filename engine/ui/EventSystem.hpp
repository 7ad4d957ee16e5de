#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class InputField;

// The pointer as one frame saw it. Positions are screen pixels, origin bottom-left.
struct PointerFrame {
    Vec2 position{0, 0};
    bool down = false, held = false, up = false;  // the primary button (a touch)
    float wheel = 0;                              // notches this frame, away from the player positive
    std::string text;                             // typed this frame (UTF-8)
    bool backspace = false, submit = false;
};

// Turns the pointer into widget events, as a touch screen would: enter and exit as it moves over
// graphics, down, up and click on what it pressed (a click only when it is let go over the same
// widget), begin-drag, drag and end-drag once it moved far enough, drop, and scroll under the wheel.
// A press elsewhere ends the edit of the focused input field; typing goes to it.
class EventSystem {
public:
    void process(const PointerFrame& frame);

    // What the pointer is over: the front widget, else the world object that world_raycast finds.
    GameObject* hovered() const { return hovered_.get(); }
    // Whether a widget is under the pointer (the world behind the interface is not).
    bool over_widget() const { return over_widget_; }
    GameObject* pressed() const { return pressed_.get(); }
    InputField* focused() const { return focused_.get(); }
    bool dragging() const { return dragging_; }

    // Pixels the pointer moves while held before a drag begins.
    float drag_threshold = 10;

    // The object of the 3D world under a screen point (pixels, origin bottom-left), asked when no
    // widget is there, so pointer events reach objects in the world as well (a showcase turned by
    // dragging over it). Unset, the pointer reaches widgets only.
    std::function<GameObject*(const Vec2& point)> world_raycast;

private:
    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_;       // received the down
    Ref<GameObject> click_target_;  // would receive the click
    Ref<GameObject> drag_target_;   // receives the drag
    Ref<InputField> focused_;
    bool dragging_ = false;
    bool was_held_ = false;
    bool over_widget_ = false;
    Vec2 press_position_{0, 0};
    Vec2 last_position_{0, 0};
};

}  // namespace engine::ui
