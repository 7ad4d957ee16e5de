/*
 * Turns attack buttons into animator triggers and opens and closes the damage volumes. The two
 * halves meet only through the animations: update or a message sets a trigger, and the messages
 * registered in describe then call the Activate and Deactivate methods. A held melee button is
 * timed by _HoldTime, while MeeleModifier remembers the next combo step. Volumes are switched
 * through their game objects, and on_disable closes them all, since an interrupted animation sends
 * no closing message.
 */
#include "game/player/CharacterCombatController.hpp"

#include <string>
#include <utility>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"

ENGINE_COMPONENT(CharacterCombatController)

void CharacterCombatController::describe(engine::Fields& f) {
    f("KickBoxCollider", KickBoxCollider);
    f("PunchCollider", PunchCollider);
    f("HighKickCollider", HighKickCollider);
    f("PunchBCollider", PunchBCollider);
    f("BigKickCollider", BigKickCollider);
    f("SmashCollider", SmashCollider);
    f("EnergyCollider", EnergyCollider);
    f("GroundSmashParticles", GroundSmashParticles);
    f("JumpParticles", JumpParticles);
    f("EnergyBallParticles", EnergyBallParticles);
    f("GroundSmashLocation", GroundSmashLocation);
    f("MeeleModifier", MeeleModifier);
    f("HoldTime", HoldTime);
    // What the buttons and the attack animations call.
    f.message("GroundSmash", [this] { GroundSmash(); });
    f.message("BlastAttack", [this] { BlastAttack(); });
    f.message("FireBall", [this] { FireBall(); });
    f.message("BeamAttack", [this] { BeamAttack(); });
    f.message("Kick", [this] { Kick(); });
    f.message("MeeleAttack", [this] { MeeleAttack(); });
    f.message("ActivateKickCollider", [this] { ActivateKickCollider(); });
    f.message("DeactivateKickCollider", [this] { DeactivateKickCollider(); });
    f.message("ActivatePunchCollider", [this] { ActivatePunchCollider(); });
    f.message("DeactivatePunchCollider", [this] { DeactivatePunchCollider(); });
    f.message("ActivateHighKickCollider", [this] { ActivateHighKickCollider(); });
    f.message("DeactivateHighKickCollider", [this] { DeactivateHighKickCollider(); });
    f.message("ActivatePunchBCollider", [this] { ActivatePunchBCollider(); });
    f.message("DeactivatePunchBCollider", [this] { DeactivatePunchBCollider(); });
    f.message("ActivateBigKickCollider", [this] { ActivateBigKickCollider(); });
    f.message("DeactivateBigKickCollider", [this] { DeactivateBigKickCollider(); });
    f.message("ActivateGroundSmash", [this] { ActivateGroundSmash(); });
    f.message("DeactivateGroundSmash", [this] { DeactivateGroundSmash(); });
    f.message("ActivateJumpSmash", [this] { ActivateJumpSmash(); });
    f.message("DeactivateJumpSmash", [this] { DeactivateJumpSmash(); });
    f.message("ActivateEnergyBall", [this] { ActivateEnergyBall(); });
    f.message("DeactivateEnergyBall", [this] { DeactivateEnergyBall(); });
}

void CharacterCombatController::awake() {
    AnimationController = get_component<engine::Animator>();
    // Replaces the field's default with HoldTime, which the scene data may have changed.
    _HoldTime = HoldTime;
}

void CharacterCombatController::update() {
    // The special attacks' on-screen buttons (and the keys bound to the same names) are virtual
    // buttons named as the attacks: a press starts the attack.
    static constexpr std::pair<const char*, void (CharacterCombatController::*)()> specials[] = {
        {"GroundSmash", &CharacterCombatController::GroundSmash}, {"BlastAttack", &CharacterCombatController::BlastAttack},
        {"FireBall", &CharacterCombatController::FireBall},       {"BeamAttack", &CharacterCombatController::BeamAttack},
        {"Kick", &CharacterCombatController::Kick},
    };
    // Checked before the melee button, whose branch may return early; a special attack therefore
    // starts whether or not melee is held.
    for (const auto& [button, attack] : specials)
        if (engine::input::button_down(button)) (this->*attack)();
    // Letting go restores the full first delay. With the default values, holding strikes after
    // about 0.81 seconds, then 1.91, then 3.01, as each strike sets the wait to MoveHoldTime.
    if (!engine::input::button_held("MeeleButton")) {
        _HoldTime = HoldTime;
        return;
    }
    _HoldTime -= engine::time::delta_time();
    if (_HoldTime > 0) return;
    MeeleAttack();
    _HoldTime = MoveHoldTime;
}

// Switched off mid-attack (the form changes), the animation never reaches its closing frame: every
// window closes here so none is found open, and hitting, when the character comes back.
void CharacterCombatController::on_disable() {
    // A delayed close still waiting from a jump smash could otherwise shut a window opened after
    // the character is back.
    cancel_invoke("DeactivateJumpSmash");
    // These volumes have no effect object to hide; the smash and energy ones do, so they close
    // through their own methods below.
    for (auto* volume : {&KickBoxCollider, &PunchCollider, &HighKickCollider, &PunchBCollider, &BigKickCollider})
        set_volume(*volume, false);
    DeactivateGroundSmash();
    DeactivateJumpSmash();
    DeactivateEnergyBall();
}

// Without an animator the attack is dropped silently, though MeeleAttack still moves its combo on.
void CharacterCombatController::trigger(const char* name) {
    if (engine::Animator* animator = AnimationController.get()) animator->set_trigger(name);
}

// The special attacks only start an animation here; no damage volume opens until a message asks
// for it.
void CharacterCombatController::GroundSmash() { trigger("GroundSmash"); }
void CharacterCombatController::BlastAttack() { trigger("BlastAttack"); }
void CharacterCombatController::FireBall() { trigger("FireBall"); }
void CharacterCombatController::BeamAttack() { trigger("BeamAttack"); }
void CharacterCombatController::Kick() { trigger("Kick"); }

void CharacterCombatController::MeeleAttack() {
    static constexpr const char* combo[] = {"Punch", "StrikeKick", "PunchB", "BigKick"};
    // The step can come from scene data, so it is checked before it indexes the table. An outside
    // value gives a plain punch and is left unchanged.
    if (MeeleModifier < 0 || MeeleModifier > 3) {
        trigger("Punch");
        return;
    }
    trigger(combo[MeeleModifier]);
    engine::log::info(std::to_string(MeeleModifier + 1));
    // Wraps after the fourth step: 3 plays BigKick, logs 4 and goes back to 0. Releasing the
    // button doesn't reset the step, so the next strike continues the combo.
    MeeleModifier = (MeeleModifier + 1) % 4;
}

void CharacterCombatController::set_volume(const engine::Ref<engine::Collider>& volume, bool on) {
    // Switches the whole object that holds the collider, so anything else on or below that object
    // goes on and off with it.
    if (engine::Collider* c = volume.get()) c->game_object()->set_active(on);
}

void CharacterCombatController::place_effect(const engine::Ref<engine::GameObject>& effect) {
    if (!effect) return;
    // Moved before it is activated, so the effect doesn't start at its old place. Without a
    // location it plays where it already is.
    if (engine::Transform* at = GroundSmashLocation.get()) effect->transform()->set_position(at->position());
    effect->set_active(true);
}

void CharacterCombatController::ActivateGroundSmash() {
    place_effect(GroundSmashParticles);
    set_volume(SmashCollider, true);
}

void CharacterCombatController::DeactivateGroundSmash() {
    if (GroundSmashParticles) GroundSmashParticles->set_active(false);
    // SmashCollider serves both the ground smash and the jump smash, so closing either one closes
    // the volume for both.
    set_volume(SmashCollider, false);
}

void CharacterCombatController::ActivateJumpSmash() {
    place_effect(JumpParticles);
    set_volume(SmashCollider, true);
    // Closes the window after 0.75 seconds even if the animation sends no closing message. The
    // name is what on_disable uses to cancel it.
    invoke("DeactivateJumpSmash", 0.75, [this] { DeactivateJumpSmash(); });
}

void CharacterCombatController::DeactivateJumpSmash() {
    if (JumpParticles) JumpParticles->set_active(false);
    set_volume(SmashCollider, false);
}

void CharacterCombatController::ActivateEnergyBall() {
    // Unlike the smash effects, this one isn't moved to GroundSmashLocation; it appears wherever
    // its object is.
    if (EnergyBallParticles) EnergyBallParticles->set_active(true);
    set_volume(EnergyCollider, true);
}

void CharacterCombatController::DeactivateEnergyBall() {
    if (EnergyBallParticles) EnergyBallParticles->set_active(false);
    set_volume(EnergyCollider, false);
}
