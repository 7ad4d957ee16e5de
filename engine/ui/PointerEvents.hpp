#pragma once

#include "engine/math/Math.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// What a pointer event carries. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    Vec2 position{0, 0};
    Vec2 delta{0, 0};           // since the previous event of this pointer
    Vec2 press_position{0, 0};  // where it went down
    Vec2 scroll_delta{0, 0};
    PointerButton button = PointerButton::Left;
    int click_count = 1;
    bool dragging = false;
};

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    BeginDrag = 13,
    EndDrag = 14,
};

// A behaviour receives the pointer events whose handler it implements (see execute()).
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void on_pointer_enter(const PointerEventData& data) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void on_pointer_exit(const PointerEventData& data) = 0;
};
struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void on_pointer_down(const PointerEventData& data) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void on_pointer_up(const PointerEventData& data) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void on_pointer_click(const PointerEventData& data) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void on_begin_drag(const PointerEventData& data) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void on_drag(const PointerEventData& data) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void on_end_drag(const PointerEventData& data) = 0;
};
struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void on_drop(const PointerEventData& data) = 0;
};
struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void on_scroll(const PointerEventData& data) = 0;
};

// Delivers a pointer event to every active, enabled behaviour of the object that handles its type, in
// component order. Returns whether any did. Inactive objects receive nothing.
bool execute(GameObject* target, EventTriggerType type, const PointerEventData& data = {});
// Delivers it to the object, or to the nearest ancestor that handles it (a press on a button's label
// reaches the button). Returns the object that received it, or null.
GameObject* execute_hierarchy(GameObject* target, EventTriggerType type, const PointerEventData& data = {});
// The object that would receive the event: the target or its nearest ancestor handling it, or null.
GameObject* handler_of(GameObject* target, EventTriggerType type);
// A tap as the window delivers it: down, up and click on the object (or the ancestor handling each).
// Returns whether the click was received. For tests and the autoplay driver.
bool tap(GameObject* target, const PointerEventData& data = {});

}  // namespace engine::ui
