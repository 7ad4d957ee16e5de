#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Animator;
class Collider;
class Transform;
}  // namespace engine

// The player's fighting: a held melee button walks a four-step combo of attack animations, the
// special attack buttons start their animations, and the animations open and close the hit windows
// (the damage volumes and their effects) at their hit frames. The volumes deal the damage.
class CharacterCombatController : public engine::Behaviour {
public:
    engine::Ref<engine::Collider> KickBoxCollider;
    engine::Ref<engine::Collider> PunchCollider;
    engine::Ref<engine::Collider> HighKickCollider;
    engine::Ref<engine::Collider> PunchBCollider;
    engine::Ref<engine::Collider> BigKickCollider;
    engine::Ref<engine::Collider> SmashCollider;
    engine::Ref<engine::Collider> EnergyCollider;
    engine::Ref<engine::GameObject> GroundSmashParticles;
    engine::Ref<engine::GameObject> JumpParticles;
    engine::Ref<engine::GameObject> EnergyBallParticles;
    engine::Ref<engine::Transform> GroundSmashLocation;
    int MeeleModifier = 0;
    float HoldTime = 0.81f;

    void GroundSmash();
    void BlastAttack();
    void FireBall();
    void BeamAttack();
    void Kick();
    void MeeleAttack();

    void ActivateKickCollider() { set_volume(KickBoxCollider, true); }
    void DeactivateKickCollider() { set_volume(KickBoxCollider, false); }
    void ActivatePunchCollider() { set_volume(PunchCollider, true); }
    void DeactivatePunchCollider() { set_volume(PunchCollider, false); }
    void ActivateHighKickCollider() { set_volume(HighKickCollider, true); }
    void DeactivateHighKickCollider() { set_volume(HighKickCollider, false); }
    void ActivatePunchBCollider() { set_volume(PunchBCollider, true); }
    void DeactivatePunchBCollider() { set_volume(PunchBCollider, false); }
    void ActivateBigKickCollider() { set_volume(BigKickCollider, true); }
    void DeactivateBigKickCollider() { set_volume(BigKickCollider, false); }
    void ActivateGroundSmash();
    void DeactivateGroundSmash();
    void ActivateJumpSmash();
    void DeactivateJumpSmash();
    void ActivateEnergyBall();
    void DeactivateEnergyBall();

    void awake() override;
    void update() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;

private:
    void trigger(const char* name);
    static void set_volume(const engine::Ref<engine::Collider>& volume, bool on);
    void place_effect(const engine::Ref<engine::GameObject>& effect);

    engine::Ref<engine::Animator> AnimationController;
    float MoveHoldTime = 1.1f;
    float _HoldTime = 0.81f;
};
