#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine::ui {

// Pointer events of its object handed to listeners by event type (entries may be wired in documents).
class EventTrigger : public Behaviour,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public ScrollHandler {
public:
    struct Entry {
        EventTriggerType event_id = EventTriggerType::PointerClick;
        UiEvent<const PointerEventData&> callback;
        void describe(Fields& f);
    };

    void describe(Fields& f) override;

    // Adds the listener to the entry of that type (made when missing).
    void add_listener(EventTriggerType type, std::function<void(const PointerEventData&)> fn);
    // Runs every entry of that type, as the pointer would (called directly, it runs whatever the
    // object's state; the pointer only reaches active, enabled triggers).
    void fire(EventTriggerType type, const PointerEventData& data = {});

    void on_pointer_enter(const PointerEventData& d) override { fire(EventTriggerType::PointerEnter, d); }
    void on_pointer_exit(const PointerEventData& d) override { fire(EventTriggerType::PointerExit, d); }
    void on_pointer_down(const PointerEventData& d) override { fire(EventTriggerType::PointerDown, d); }
    void on_pointer_up(const PointerEventData& d) override { fire(EventTriggerType::PointerUp, d); }
    void on_pointer_click(const PointerEventData& d) override { fire(EventTriggerType::PointerClick, d); }
    void on_begin_drag(const PointerEventData& d) override { fire(EventTriggerType::BeginDrag, d); }
    void on_drag(const PointerEventData& d) override { fire(EventTriggerType::Drag, d); }
    void on_end_drag(const PointerEventData& d) override { fire(EventTriggerType::EndDrag, d); }
    void on_drop(const PointerEventData& d) override { fire(EventTriggerType::Drop, d); }
    void on_scroll(const PointerEventData& d) override { fire(EventTriggerType::Scroll, d); }

    std::vector<Entry> triggers;
};

}  // namespace engine::ui
