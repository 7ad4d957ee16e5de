/*
 * Sends both trigger callbacks through reach, which asks the character controller above this
 * object for its attack mode when the struck body's tag is a valid target.
 */
#include "game/player/AttackOnContact.hpp"

#include "engine/core/Registry.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "game/core/Tags.hpp"
#include "game/player/StruckBody.hpp"

ENGINE_COMPONENT(AttackOnContact)

void AttackOnContact::start() {
    animalController = game_object()->get_component_in_parent<engine::CharacterController>();
}

void AttackOnContact::reach(engine::Collider& other) {
    engine::GameObject* body = struck_body(other);
    if (!body->compare_tag(Tags::TrafficCar) && !body->compare_tag(Tags::NPC) &&
        !body->compare_tag(Tags::Buildings))
        return;
    // Requested again on each stay callback; nothing here limits the rate or remembers an earlier
    // request.
    if (engine::CharacterController* controller = animalController.get())
        controller->activate_mode(engine::CharacterController::attack_mode);
}
