/*
 * Deals a fixed 1000 damage to a traffic car that enters the trigger while the rigidbody found at
 * or above this object moves fast enough.
 */
#include "game/player/ApplyDamageToEnemyOnContact.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/Tags.hpp"
#include "game/player/StruckBody.hpp"
#include "game/world/TrafficCarHealth.hpp"

ENGINE_COMPONENT(ApplyDamageToEnemyOnContact)

void ApplyDamageToEnemyOnContact::describe(engine::Fields& f) {
    f("damageToApply", damageToApply);
    f("enemyLayerIndex", enemyLayerIndex);
    f("ExplosionRadius", ExplosionRadius);
    f("ExplosionForce", ExplosionForce);
}

void ApplyDamageToEnemyOnContact::start() { rb = game_object()->get_component_in_parent<engine::Rigidbody>(); }

void ApplyDamageToEnemyOnContact::on_trigger_enter(engine::Collider& other) {
    engine::Rigidbody* body = rb.get();
    // The speed is this body's own, not relative to the car, and has no direction: reversing
    // counts, standing still while being hit doesn't, and exactly 3 is too slow.
    if (!body || engine::magnitude(body->velocity()) <= 3 || !struck_body(other)->compare_tag(Tags::TrafficCar)) return;
    if (auto* car = struck_part<TrafficCarHealth>(other)) car->DealDamage(1000);
}
