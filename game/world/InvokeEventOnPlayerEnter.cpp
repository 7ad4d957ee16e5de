/*
 * Turns a trigger contact into eventToInvoke, judging it by the tag of the rigidbody behind the
 * collider, not of the collider itself; no earlier contact is remembered, so a later entry fires
 * it again.
 */
#include "game/world/InvokeEventOnPlayerEnter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/PrefsMgr.hpp"

ENGINE_COMPONENT(InvokeEventOnPlayerEnter)

void InvokeEventOnPlayerEnter::describe(engine::Fields& f) { f("eventToInvoke", eventToInvoke); }

void InvokeEventOnPlayerEnter::on_trigger_enter(engine::Collider& other) {
    engine::Rigidbody* body = other.attached_rigidbody();
    if (!body || !body->game_object()->compare_tag(GlobalStringsContainer::PlayerTag)) return;
    eventToInvoke.invoke();
}
