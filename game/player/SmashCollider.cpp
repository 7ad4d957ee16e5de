/*
 * Trigger enter and stay both lead to hit(), which sorts the touched body by tag and lets one
 * activation count once. Stay calls repeat while bodies overlap, so without `Once` the damage
 * would repeat too.
 */
#include "game/player/SmashCollider.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/Tags.hpp"
#include "game/player/StruckBody.hpp"
#include "game/world/CharacterNavigationController.hpp"
#include "game/world/EnemyHealth.hpp"

ENGINE_COMPONENT(SmashCollider)

void SmashCollider::describe(engine::Fields& f) { f("SmashDamage", SmashDamage); }

void SmashCollider::hit(engine::Collider& other) {
    if (Once || !game_object()->compare_tag(Tags::SmashCollider)) return;
    engine::GameObject* body = struck_body(other);
    if (body->compare_tag(Tags::TrafficCar)) {
        if (auto* mover = struck_part<CharacterNavigationController>(other)) mover->KillPower();
        // The hit is spent even when the tagged body has no such component.
        Once = true;
    } else if (body->compare_tag(Tags::Enemy)) {
        if (auto* health = struck_part<EnemyHealth>(other)) health->DealDamage(SmashDamage);
        Once = true;
    } else if (body->compare_tag(Tags::NPC) || body->compare_tag(Tags::Police)) {
        // Pedestrians and police use up the hit, but nothing is done to them here.
        Once = true;
    }
}
