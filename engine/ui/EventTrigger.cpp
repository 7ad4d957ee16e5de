/*
 * Keeps listeners in entries by event type and runs them when a pointer event of that type
 * arrives.
 */
#include "engine/ui/EventTrigger.hpp"

#include "engine/core/Registry.hpp"

namespace engine::ui {

void EventTrigger::Entry::describe(Fields& f) {
    f("eventID", event_id);
    f("callback", callback);
}

void EventTrigger::describe(Fields& f) {
    f("triggers", triggers);
}

void EventTrigger::add_listener(EventTriggerType type, std::function<void(const PointerEventData&)> fn) {
    // The first entry of the type takes the listener, so repeated calls do not add entries.
    for (auto& e : triggers)
        if (e.event_id == type) {
            e.callback.add_listener(std::move(fn));
            return;
        }
    triggers.push_back(Entry{type, {}});
    triggers.back().callback.add_listener(std::move(fn));
}

// Goes on past the first match, because triggers is public and may hold several entries of one
// type.
void EventTrigger::fire(EventTriggerType type, const PointerEventData& data) {
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].event_id == type) triggers[i].callback.invoke(data);
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::EventTrigger, "EventTrigger")
