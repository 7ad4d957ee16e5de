/*
 * Sorts whatever enters the trigger by the tag of its struck body and passes the damage to the
 * matching health component. A tagged body without that component takes no damage.
 */
#include "game/player/ApplyDamageToVehicles.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/Tags.hpp"
#include "game/player/StruckBody.hpp"
#include "game/world/CivilianHealth.hpp"
#include "game/world/Destructables.hpp"
#include "game/world/TrafficCarHealth.hpp"
#include "game/world/VFXManager.hpp"

ENGINE_COMPONENT(ApplyDamageToVehicles)

void ApplyDamageToVehicles::describe(engine::Fields& f) { f("damage", damage); }

void ApplyDamageToVehicles::on_trigger_enter(engine::Collider& other) {
    engine::GameObject* body = struck_body(other);
    if (body->compare_tag(Tags::TrafficCar)) {
        if (auto* car = struck_part<TrafficCarHealth>(other)) car->DealDamage(damage);
    } else if (body->compare_tag(Tags::NPC)) {
        if (auto* pedestrian = struck_part<CivilianHealth>(other)) pedestrian->DealDamage(damage);
    } else if (body->compare_tag(Tags::Buildings)) {
        if (auto* building = struck_part<Destructables>(other)) building->DealDamage(damage);
        // Outside the check for Destructables, so a body tagged as a building shows the effect
        // even when it can't be damaged. The effect gets this object's transform, not the
        // building's.
        if (VFXManager* vfx = VFXManager::instance.get().get()) vfx->BuildingHitParticles(transform());
    }
}
