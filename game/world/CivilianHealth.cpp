/*
 * Tracks a pedestrian's health, switches its parts off at death and restores health, movement,
 * animation and rendering in Reset. Lost health and an external force both end in die and differ
 * in the doll that is shown. The object itself is not deactivated by die; its components are
 * disabled one by one, with IsDead keeping this to once per life.
 */
#include "game/world/CivilianHealth.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/MissionReports.hpp"
#include "game/world/CharacterHitDetector.hpp"
#include "game/world/CharacterNavigationController.hpp"
#include "game/world/HumanAI.hpp"
#include "game/world/LifeParent.hpp"
#include "game/world/WayPointNavigator.hpp"
#include "game/world/Switches.hpp"

ENGINE_COMPONENT(CivilianHealth)

void CivilianHealth::awake() {
    // Saves the configured value before damage reduces it, for Reset to go back to.
    _Health = Health;
}

void CivilianHealth::DealDamage(int Damage) {
    Health -= Damage;
    // Health may pass below zero, as when 25 damage on 10 leaves -15, so the test is not for
    // exactly zero.
    if (Health <= 0) Die();
}

void CivilianHealth::Die() {
    die(DeathDoll.get());
}

void CivilianHealth::DieFromExternalForce(const engine::Vec3& DirectionOfForce) {
    // Tested here as well as in die, because otherwise a second impact would push the fallen body
    // again.
    if (IsDead) return;
    die(BodyDouble.get());
    // The push has to follow die, which activates the doll. It goes to the doll's first child, and
    // without a rigidbody there no force is applied. A direction of length 1 gives a force of
    // 75000, and a longer one gives proportionally more.
    if (BodyDouble && BodyDouble->transform()->child_count() > 0)
        if (auto* pushed = BodyDouble->transform()->get_child(0)->game_object()->get_component<engine::Rigidbody>())
            pushed->add_force(DirectionOfForce * 75000.0f, engine::ForceMode::Force);
}

void CivilianHealth::die(engine::GameObject* doll) {
    if (IsDead) return;
    // Set before the reports below, so that a further call returns at once and the loss and the
    // score are counted a single time.
    IsDead = true;
    if (Intelligence && Intelligence->OnVengence) Intelligence->DeactivateAI();
    LifeParent::ReportLoss(game_object());
    switches::enable(get_component<engine::CapsuleCollider>(), false);
    switches::enable(get_component<engine::BoxCollider>(), false);
    // A kinematic body does not react to forces, so the dead walker's own body stays put while the
    // doll falls.
    if (auto* body = get_component<engine::Rigidbody>()) body->is_kinematic = true;
    switches::enable(get_component<CharacterNavigationController>(), false);
    switches::enable(get_component<CharacterHitDetector>(), false);
    switches::enable(get_component<engine::Animator>(), false);
    switches::enable(get_component<WayPointNavigator>(), false);
    DestructionScore::Add(destructionScore);
    switches::enable(CharacterRenderer.get(), false);
    // Shown right after the renderer is hidden, so that the two bodies are not seen together.
    // Without a doll the death is still completed, but no body appears.
    if (doll) doll->set_active(true);
}

void CivilianHealth::Reset() {
    Health = _Health;
    if (auto* body = get_component<engine::Rigidbody>()) body->is_kinematic = false;
    switches::enable(get_component<CharacterNavigationController>(), true);
    // Runs only while OnVengence is set and clears it, so another Reset leaves these colliders
    // alone.
    if (Intelligence && Intelligence->OnVengence) {
        switches::enable(get_component<engine::SphereCollider>(), false);
        switches::enable(get_component<engine::BoxCollider>(), true);
        Intelligence->OnVengence = false;
        Intelligence->IsNowHostile = false;
    }
    auto* detector = get_component<CharacterHitDetector>();
    switches::enable(detector, true);
    if (detector && detector->AI) detector->AI->game_object()->set_active(true);
    switches::enable(Intelligence.get(), true);
    if (auto* animator = get_component<engine::Animator>()) {
        // A trigger that was set but not yet used would stay pending and could start an old fall
        // or kick after the reset. The list includes Walk, so the loop must run before Walk is
        // set.
        for (const char* trigger : {"Idle", "Walk", "Kicked", "AggressiveMode", "FallFront", "FallBack"})
            animator->reset_trigger(trigger);
        animator->set_trigger("Walk");
        animator->set_bool("Shooting", false);
        animator->set_enabled(true);
    }
    switches::enable(get_component<WayPointNavigator>(), true);
    switches::enable(CharacterRenderer.get(), true);
    // Cleared last, so that die can take effect again only once the parts above are restored.
    IsDead = false;
}

void CivilianHealth::describe(engine::Fields& f) {
    f("Health", Health);
    f("_Health", _Health);
    f("CharacterRenderer", CharacterRenderer);
    f("DeathDoll", DeathDoll);
    f("BodyDouble", BodyDouble);
    f("IsDead", IsDead);
    f("IsFemale", IsFemale);
    f("Intelligence", Intelligence);
    f("destructionScore", destructionScore);
}
