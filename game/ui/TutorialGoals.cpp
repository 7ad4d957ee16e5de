/*
 * Watches the player for what a tutorial step asks and reports it to the tutorial manager. The
 * goals detect their condition by trigger, by polling the form, by an attack event or by a button
 * press, then call Met, which passes one report until Reset reopens it on the next enabling.
 */
#include "game/ui/TutorialGoals.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/MissionReports.hpp"
#include "game/ui/TutorialManager.hpp"

ENGINE_COMPONENT(TutorialReachPoint)
ENGINE_COMPONENT(TutorialFormGoal)
ENGINE_COMPONENT(TutorialAttackGoal)
ENGINE_COMPONENT(TutorialInteractPoint)

namespace {

// Null when the player is missing, switched off or has no controller; callers handle these cases
// alike.
engine::CharacterController* player_controller() {
    engine::GameObject* player = PlayerLocation::Character();
    return player && player->active_in_hierarchy() ? player->get_component<engine::CharacterController>() : nullptr;
}

}  // namespace

// The flag is needed because on_trigger_stay repeats while the player stands inside. A manager set
// on the goal takes precedence over the one found in the scene.
void TutorialGoal::Met() {
    if (met_) return;
    met_ = true;
    TutorialManager* manager = tutorialManager.get();
    if (!manager) manager = engine::find_object_of_type<TutorialManager>();
    if (manager) manager->EnableNextTutorial();
}

void TutorialReachPoint::describe(engine::Fields& f) { f("tutorialManager", tutorialManager); }

void TutorialReachPoint::on_trigger_stay(engine::Collider& other) {
    // The character controller's tag component marks the player's character, in either form.
    if (other.game_object()->get_component_in_parent<engine::CharacterTag>()) Met();
}

void TutorialFormGoal::describe(engine::Fields& f) {
    f("tutorialManager", tutorialManager);
    f("form", form);
}

void TutorialFormGoal::on_enable() {
    Reset();
    const engine::CharacterController* cc = player_controller();
    formAtStart_ = cc ? static_cast<int>(cc->form) : -1;
}

void TutorialFormGoal::update() {
    const engine::CharacterController* cc = player_controller();
    if (!cc) return;
    const int now = static_cast<int>(cc->form);
    // No character was available on enabling, so the first form seen counts as the starting one.
    if (formAtStart_ < 0) formAtStart_ = now;
    // The form the step began with does not count: the player has to change it.
    if (now != formAtStart_ && (form < 0 || now == form)) Met();
    // Lets a player who began in the wanted form leave it and come back. With form 1 and a start
    // in 1, changing to 0 moves formAtStart_ to 0, and the return to 1 then meets the goal.
    if (now != form) formAtStart_ = now;
}

void TutorialAttackGoal::describe(engine::Fields& f) {
    f("tutorialManager", tutorialManager);
    f("attacks", attacks);
    f("attacksMade", attacksMade);
}

void TutorialAttackGoal::on_enable() {
    Reset();
    attacksMade = 0;
    Watch(player_controller());
}

void TutorialAttackGoal::on_disable() { Watch(nullptr); }

void TutorialAttackGoal::update() {
    engine::CharacterController* cc = player_controller();
    // A player switched off gives null here, which drops the subscription; on return it is renewed
    // and attacksMade keeps its count.
    if (cc != watched_.get()) Watch(cc);
}

// The old subscription goes first, as token_ belongs to the character in watched_. The callback
// holds a bare this, which is why on_disable must end the subscription.
void TutorialAttackGoal::Watch(engine::CharacterController* character) {
    if (engine::CharacterController* old = watched_.get()) old->mode_started.unsubscribe(token_);
    watched_ = character;
    if (!character) return;
    token_ = character->mode_started.subscribe([this](int mode) {
        if (mode == engine::CharacterController::attack_mode && ++attacksMade >= attacks) Met();
    });
}

void TutorialInteractPoint::describe(engine::Fields& f) { f("tutorialManager", tutorialManager); }

void TutorialInteractPoint::Interact() {
    Met();
    Finish();
}
