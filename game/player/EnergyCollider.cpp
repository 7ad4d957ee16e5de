/*
 * Spends one hit on the first body with a matching tag, choosing the damage call by that tag and
 * then latching Once, so later enter and stay calls do nothing until the component is disabled.
 */
#include "game/player/EnergyCollider.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/Tags.hpp"
#include "game/player/StruckBody.hpp"
#include "game/world/CharacterNavigationController.hpp"
#include "game/world/EnemyHealth.hpp"
#include "game/world/PoliceCarHealth.hpp"
#include "game/world/TrafficCarHealth.hpp"
#include "game/world/TrafficCarWheelRotator.hpp"

ENGINE_COMPONENT(EnergyCollider)

void EnergyCollider::describe(engine::Fields& f) { f("EnergyDamage", EnergyDamage); }

void EnergyCollider::hit(engine::Collider& other, bool entering) {
    if (Once || !game_object()->compare_tag(Tags::EnergyCollider)) return;
    engine::GameObject* body = struck_body(other);
    if (body->compare_tag(Tags::TrafficCar)) {
        if (auto* mover = struck_part<CharacterNavigationController>(other)) mover->KillPower();
        if (auto* car = struck_part<TrafficCarHealth>(other)) car->DealDamage(EnergyDamage);
        if (entering)
            if (auto* wheels = struck_part<TrafficCarWheelRotator>(other)) wheels->ToggleWheelPower(false);
        Once = true;
    } else if (body->compare_tag(Tags::Enemy)) {
        // Health is lowered directly here, so the check for death has to follow: 30 health less 40
        // damage leaves -10 and calls Die. A tagged enemy without the component still uses up the
        // hit.
        if (auto* enemy = struck_part<EnemyHealth>(other)) {
            enemy->Health -= EnergyDamage;
            if (enemy->Health <= 0) enemy->Die();
        }
        Once = true;
    } else if (body->compare_tag(Tags::Police)) {
        if (auto* car = struck_part<PoliceCarHealth>(other)) car->DealDamage(EnergyDamage);
        Once = true;
    } else if (body->compare_tag(Tags::NPC)) {
        // A pedestrian takes no damage here but still spends the hit.
        Once = true;
    }
}
