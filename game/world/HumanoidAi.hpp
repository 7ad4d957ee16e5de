#pragma once

#include "game/world/Enemy.hpp"

// An enemy animated through the bool parameters of its state machine, with hand inverse kinematics
// and a blood effect; it pays coins when it dies.
class HumanoidAi : public Enemy {
public:
    std::string animatorStae;
    bool useIK = false;
    bool userightIk = false;
    bool useLeftIk = false;
    engine::Ref<engine::Transform> leftHandIk;
    engine::Ref<engine::Transform> rightHandIk;
    bool detect = false;
    bool ifFollowOnHit = false;
    engine::Ref<engine::GameObject> pointer;
    bool isMale = true;
    engine::Ref<engine::GameObject> bloodParticle;
    engine::Ref<engine::Transform> bloodParticlePosition;
    bool hasDeathSoundBeenPlayed = false;

    void Move(engine::NavMeshAgent* agent, engine::Transform* target) override;
    void Stop(engine::NavMeshAgent* agent) override;
    void Attack() override;
    void Dead() override;
    void TakeDamage(int damage);
    void CheckRaycastHit();
    static float ClampAngle(float angle, float min, float max);
    bool Hitted() const { return hitted; }

    void start() override;
    void update() override;
    void on_animator_ik(int layer) override;
    void describe(engine::Fields& f) override;

private:
    void SetBools(bool shoot, bool idle, bool walk);
    bool hitted = false;
};
