/*
 * Two chained subscriptions drive the buttons: the active-player event picks the character, and
 * that character's form event switches `controls`. Both are open only between on_enable and
 * on_disable, and at most one character is followed at a time.
 */
#include "game/player/RobotFormControls.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "game/core/ActivePlayer.hpp"

ENGINE_COMPONENT(RobotFormControls)

void RobotFormControls::describe(engine::Fields& f) {
    f("controls", controls);
    f("character", character);
}

void RobotFormControls::on_enable() {
    playerToken_ = ActivePlayer::activePlayerEvent.subscribe(
        [self = engine::Ref<RobotFormControls>(this)](engine::Transform* player) {
            // An announcement without a transform, or without a controller on it or above it,
            // leaves the current character followed.
            if (!self || !player) return;
            if (auto* found = player->game_object()->get_component_in_parent<engine::CharacterController>())
                self->follow(found);
        });
    follow(character.get());
}

void RobotFormControls::on_disable() {
    ActivePlayer::activePlayerEvent.unsubscribe(playerToken_);
    playerToken_ = 0;
    stopFollowing();
}

void RobotFormControls::follow(engine::CharacterController* next) {
    if (!next) return;
    if (next != followed_.get()) {
        // formToken_ belongs to the old character, so it must be given back before followed_ and
        // the token are overwritten.
        stopFollowing();
        character = next;
        followed_ = next;
        formToken_ = next->form_changed.subscribe([self = engine::Ref<RobotFormControls>(this)](engine::CharacterForm form) {
            if (self) self->show(form);
        });
    }
    // Runs for an already followed character too, so enabling or a repeated announcement refreshes
    // the buttons without a second subscription.
    show(next->form);
}

void RobotFormControls::stopFollowing() {
    if (auto* was = followed_.get()) was->form_changed.unsubscribe(formToken_);
    followed_ = nullptr;
    formToken_ = 0;
}

void RobotFormControls::show(engine::CharacterForm form) {
    if (controls) controls->set_active(form == engine::CharacterForm::Robot);
}
