/*
 * Routes pointer events to the behaviours that implement the matching handler interface. dispatch
 * maps an event type to its interface and serves two ends: without data it only asks, with data it
 * delivers. handler_of climbs the parents with the question, execute delivers on one object, and
 * execute_hierarchy joins the two.
 */
#include "engine/ui/PointerEvents.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"

namespace engine::ui {
namespace {

// Does the component handle the type? With data, it is also called.
template <class H, class F>
bool call(Component* c, const PointerEventData* d, F method) {
    // A cross-cast: the handler interfaces are not related to Component, so only the object's real
    // type can tell.
    auto* h = dynamic_cast<H*>(c);
    if (h && d) (h->*method)(*d);
    return h != nullptr;
}

bool dispatch(Component* c, EventTriggerType type, const PointerEventData* d) {
    switch (type) {
        case EventTriggerType::PointerEnter:
            return call<PointerEnterHandler>(c, d, &PointerEnterHandler::on_pointer_enter);
        case EventTriggerType::PointerExit:
            return call<PointerExitHandler>(c, d, &PointerExitHandler::on_pointer_exit);
        case EventTriggerType::PointerDown:
            return call<PointerDownHandler>(c, d, &PointerDownHandler::on_pointer_down);
        case EventTriggerType::PointerUp:
            return call<PointerUpHandler>(c, d, &PointerUpHandler::on_pointer_up);
        case EventTriggerType::PointerClick:
            return call<PointerClickHandler>(c, d, &PointerClickHandler::on_pointer_click);
        case EventTriggerType::BeginDrag:
            return call<BeginDragHandler>(c, d, &BeginDragHandler::on_begin_drag);
        case EventTriggerType::Drag:
            return call<DragHandler>(c, d, &DragHandler::on_drag);
        case EventTriggerType::EndDrag:
            return call<EndDragHandler>(c, d, &EndDragHandler::on_end_drag);
        case EventTriggerType::Drop:
            return call<DropHandler>(c, d, &DropHandler::on_drop);
        case EventTriggerType::Scroll:
            return call<ScrollHandler>(c, d, &ScrollHandler::on_scroll);
    }
    // Reached only by a value that is none of the enumerators, such as a cast 9.
    return false;
}

bool receives(Component* c) {
    // A component that is no behaviour receives nothing, even if it implements a handler.
    Behaviour* b = c->as_behaviour();
    return b && b->is_active_and_enabled();
}

bool handles(GameObject* go, EventTriggerType type) {
    for (const auto& c : go->components())
        if (receives(c.get()) && dispatch(c.get(), type, nullptr)) return true;
    return false;
}

}  // namespace

bool execute(GameObject* target, EventTriggerType type, const PointerEventData& data) {
    if (!target || !target->alive() || !target->active_in_hierarchy()) return false;
    // Handlers may destroy, disable or add components while they run.
    std::vector<Ref<Component>> comps;
    // Components added by a handler are not in this copy and wait for the next event.
    for (const auto& c : target->components()) comps.emplace_back(c.get());
    bool any = false;
    // State is checked just before each delivery, so a component that an earlier handler destroyed
    // or disabled is skipped. dispatch stands left of the || so that it runs even once any is
    // true.
    for (auto& c : comps)
        if (c && receives(c.get())) any = dispatch(c.get(), type, &data) || any;
    return any;
}

GameObject* handler_of(GameObject* target, EventTriggerType type) {
    // An object whose handlers are all disabled is passed over, and the event goes on to its
    // ancestors.
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->game_object();
        if (go->active_in_hierarchy() && handles(go, type)) return go;
    }
    return nullptr;
}

GameObject* execute_hierarchy(GameObject* target, EventTriggerType type, const PointerEventData& data) {
    GameObject* go = handler_of(target, type);
    if (go) execute(go, type, data);
    return go;
}

bool tap(GameObject* target, const PointerEventData& data) {
    if (!target) return false;
    // Handlers may destroy the target; the reference then tests false and the rest of the tap is
    // dropped.
    Ref<GameObject> keep(target);
    PointerEventData d = data;
    // Press and release share one point, whatever press position the caller gave.
    d.press_position = d.position;
    // Each step looks up its own handler, so down and click may reach different objects.
    execute_hierarchy(target, EventTriggerType::PointerDown, d);
    if (!keep) return false;
    execute_hierarchy(target, EventTriggerType::PointerUp, d);
    if (!keep) return false;
    return execute_hierarchy(target, EventTriggerType::PointerClick, d) != nullptr;
}

}  // namespace engine::ui
