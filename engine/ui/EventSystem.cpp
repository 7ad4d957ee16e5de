/*
 * Turns one PointerFrame per call into events on game objects. Each call finds what is under the
 * pointer, then handles hover, press, drag, release, wheel and typing in that order, since each
 * step relies on state the earlier ones set. The press picks the click and drag targets, which are
 * kept across frames until the release clears them. Handlers may destroy objects, so targets are
 * held in Refs and tested again before use.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::ui {

namespace {

// The object itself comes first, then its parents up to the root; null gives an empty chain, so
// leaving everything sends an exit to the whole old chain.
std::vector<GameObject*> chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) out.push_back(t->game_object());
    return out;
}

bool in(const std::vector<GameObject*>& v, const GameObject* go) {
    return std::find(v.begin(), v.end(), go) != v.end();
}

}  // namespace

void EventSystem::process(const PointerFrame& frame) {
    auto hits = UiSystem::current().raycast(frame.position);
    over_widget_ = !hits.empty();
    GameObject* top = over_widget_ ? hits.front() : world_raycast ? world_raycast(frame.position) : nullptr;
    Ref<GameObject> top_ref(top);

    PointerEventData data;
    data.position = frame.position;
    data.delta = frame.position - last_position_;
    data.press_position = press_position_;
    data.dragging = dragging_;
    last_position_ = frame.position;

    // Enter and exit go to every object between the widget and the first ancestor both share.
    if (top != hovered_.get()) {
        auto old_chain = chain(hovered_.get());
        auto new_chain = chain(top);
        for (GameObject* go : old_chain)
            if (!in(new_chain, go)) execute(go, EventTriggerType::PointerExit, data);
        for (GameObject* go : new_chain)
            if (!in(old_chain, go)) execute(go, EventTriggerType::PointerEnter, data);
        hovered_ = top;
    }
    if (!top_ref) top = nullptr;  // a handler may have destroyed it

    // A held button that was not held before counts as a press even without the down flag.
    bool down = frame.down || (frame.held && !was_held_);
    if (down) {
        press_position_ = frame.position;
        data.press_position = frame.position;
        dragging_ = false;
        if (InputField* f = focused_.get(); f && !in(chain(top), f->game_object())) {
            // Cleared before deactivate, so code that runs from there already finds no focused
            // field.
            focused_ = nullptr;
            f->deactivate();
        }
        pressed_ = execute_hierarchy(top, EventTriggerType::PointerDown, data);
        click_target_ = top_ref ? handler_of(top, EventTriggerType::PointerClick) : nullptr;
        drag_target_ = top_ref ? handler_of(top, EventTriggerType::Drag) : nullptr;
        // With no taker for the down, the click target counts as pressed and so still gets the
        // PointerUp.
        if (!pressed_) pressed_ = click_target_;
    }

    bool held = frame.held || down;
    if (held && drag_target_) {
        // Straight-line distance from the press: from (100, 100) to (106, 108) is 10 pixels, which
        // starts a drag at the default threshold.
        if (!dragging_ && glm::length(frame.position - press_position_) >= drag_threshold) {
            dragging_ = true;
            data.dragging = true;
            execute(drag_target_.get(), EventTriggerType::BeginDrag, data);
            // Dragging something else than what was pressed (a list under a button) cancels the press.
            if (pressed_ && pressed_.get() != drag_target_.get()) {
                execute(pressed_.get(), EventTriggerType::PointerUp, data);
                pressed_ = nullptr;
                click_target_ = nullptr;
            }
        }
        if (dragging_ && data.delta != Vec2{0, 0} && drag_target_)
            execute(drag_target_.get(), EventTriggerType::Drag, data);
    }

    // A button no longer held counts as let go even without the up flag, unless this frame brings
    // a new press.
    if (frame.up || (!frame.held && was_held_ && !down)) {
        if (pressed_) execute(pressed_.get(), EventTriggerType::PointerUp, data);
        if (click_target_ && top_ref && handler_of(top, EventTriggerType::PointerClick) == click_target_.get()) {
            execute(click_target_.get(), EventTriggerType::PointerClick, data);
            // The field is asked whether the click really gave it the focus; typing goes to it
            // from this frame on.
            if (auto* f = click_target_ ? click_target_->get_component<InputField>() : nullptr; f && f->is_focused())
                focused_ = f;
        }
        if (dragging_) {
            if (drag_target_) execute(drag_target_.get(), EventTriggerType::EndDrag, data);
            if (top_ref) execute_hierarchy(top, EventTriggerType::Drop, data);
        }
        pressed_ = nullptr;
        click_target_ = nullptr;
        drag_target_ = nullptr;
        dragging_ = false;
    }
    // After an up the button counts as released even if held is still set, so a held next frame is
    // a new press.
    was_held_ = frame.held && !frame.up;

    if (frame.wheel != 0 && top_ref) {
        data.scroll_delta = {0, frame.wheel};
        execute_hierarchy(top, EventTriggerType::Scroll, data);
    }

    if (InputField* f = focused_.get()) {
        if (!f->is_focused()) {
            focused_ = nullptr;
        } else {
            // Text goes in before the submit, so characters typed in the same frame are part of
            // what is submitted.
            if (!frame.text.empty()) f->type(frame.text);
            if (frame.backspace) f->backspace();
            if (frame.submit) {
                f->submit();
                focused_ = nullptr;
            }
        }
    }
}

}  // namespace engine::ui
