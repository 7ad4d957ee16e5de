/*
 * Turns the player's contact with trigger volumes into quest progress. Interact points share the
 * quest manager's one button: entering shows it and adds a listener, and a click runs the point's
 * Interact, which for rescue and serving points moves the quest on and then calls Finish. A
 * destination point needs no click. Because leaving one point clears the listeners of all,
 * interact points should not overlap.
 */
#include "game/missions/QuestPoints.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/SceneInstance.hpp"
#include "game/core/Tags.hpp"
#include "game/missions/Quest.hpp"
#include "game/missions/QuestManager.hpp"

ENGINE_COMPONENT(QuestDestinationPoint)
ENGINE_COMPONENT(QuestRescuePoint)
ENGINE_COMPONENT(QuestServingPoint)
ENGINE_COMPONENT(QuestRewardObject)
ENGINE_COMPONENT(KillReward)
ENGINE_COMPONENT(KillRewardManager)

namespace {

engine::ui::Button* interact_button() {
    auto* qm = QuestManager::instance.get().get();
    return qm ? qm->interactButton.get() : nullptr;
}

void next_part() {
    auto* qm = QuestManager::instance.get().get();
    if (qm && qm->currentQuest) qm->currentQuest->StartNextQuestPart();
}

// The body that came in is the player's: its own object (or the collider's, for a collider without a body).
bool is_player(const engine::Collider& other) {
    const auto* body = other.attached_rigidbody();
    return body ? body->compare_tag(Tags::Player) : other.compare_tag(Tags::Player);
}

}  // namespace

void InteractPoint::on_trigger_enter(engine::Collider& other) {
    if (!is_player(other)) return;
    auto* button = interact_button();
    if (!button) return;
    button->game_object()->set_active(true);
    // The listener holds a Ref and tests it at the click, since the point may be destroyed while
    // its listener is still on the button.
    engine::Ref<InteractPoint> self(this);
    button->on_click.add_listener([self] {
        if (self) self->Interact();
    });
}

void InteractPoint::on_trigger_exit(engine::Collider& other) {
    if (!is_player(other)) return;
    if (auto* button = interact_button()) {
        button->game_object()->set_active(false);
        // Without this, walking out and in again would stack a second listener, and one click
        // would run Interact twice.
        button->on_click.remove_all_listeners();
    }
}

void InteractPoint::Finish() {
    // Keeps a further click from running Interact again on a point that is already used up.
    if (auto* button = interact_button()) button->on_click.remove_all_listeners();
    game_object()->set_active(false);
}

void QuestDestinationPoint::on_trigger_stay(engine::Collider& other) {
    // The character controller's tag component marks the player's character, in any of its forms.
    if (!other.game_object()->get_component_in_parent<engine::CharacterTag>()) return;
    // Once the point has switched itself off, a second collider of the same character must not
    // complete the following part too.
    if (!game_object()->active_self()) return;
    next_part();
    game_object()->set_active(false);
}

void QuestRescuePoint::describe(engine::Fields& f) { f("interactionParticle", interactionParticle); }

void QuestRescuePoint::Interact() {
    if (interactionParticle)
        engine::instantiate(interactionParticle.get(), transform()->position(), transform()->rotation());
    next_part();
    Finish();
}

void QuestServingPoint::Interact() {
    if (auto* qm = QuestManager::instance.get().get()) qm->InitiateSpecificQuest();
    Finish();
}

void KillReward::on_trigger_enter(engine::Collider& other) {
    if (is_player(other)) engine::destroy(game_object());
}

void KillRewardManager::describe(engine::Fields& f) {
    f("killRewardTemplate", killRewardTemplate);
    f("transformationUnlockingByLevels", transformationUnlockingByLevels);
}

void KillRewardManager::awake() { scene_instance::first_wins(instance.get(), this); }
