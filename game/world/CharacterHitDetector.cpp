/*
 * Reports a hit when the player touches the volume and ends it after a countdown in update. Once
 * both blocks further hits and lets update count.
 */
#include "game/world/CharacterHitDetector.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/Tags.hpp"
#include "game/world/ContactTag.hpp"
#include "game/world/HumanAI.hpp"

ENGINE_COMPONENT(CharacterHitDetector)

void CharacterHitDetector::on_trigger_enter(engine::Collider& other) {
    if (Once || contact_tag(other) != Tags::Player) return;
    if (AI) AI->ToggleHit(true);
    Once = true;
    AnimationFrameCounter = 120;
}

void CharacterHitDetector::update() {
    if (!Once) return;
    // From 120 the counter reaches 0 on the 120th update, which is the one that ends the hit.
    if (--AnimationFrameCounter > 0) return;
    if (AI) AI->ToggleHit(false);
    Once = false;
}

void CharacterHitDetector::describe(engine::Fields& f) {
    f("AI", AI);
}
