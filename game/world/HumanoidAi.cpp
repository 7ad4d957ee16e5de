/*
 * Adds animation, hand placement and damage to the Enemy base for a humanoid fighter. start
 * prepares the base, halts it in the idle pose and starts a timed sight check; update passes the
 * detection and hit state to Decide every frame. Move, Stop and Attack each call the base action
 * and set the matching animator flags, so motion and pose change together.
 */
#include "game/world/HumanoidAi.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/PrefsMgr.hpp"

void HumanoidAi::start() {
    Init();
    SetUpAi();
    Stop(agent.get());
    // The first check comes after 2 s and then one each second, so sight is tested far less often
    // than update decides.
    invoke_repeating("CheckRaycastHit", 2, 1, [this] { CheckRaycastHit(); });
}

void HumanoidAi::update() { Decide(detect, hitted); }

void HumanoidAi::CheckRaycastHit() { SightCheck(detect); }

void HumanoidAi::SetBools(bool shoot, bool idle, bool walk) {
    if (!animMechanim) return;
    animMechanim->set_bool(VantaConstantManager::shoot, shoot);
    animMechanim->set_bool(VantaConstantManager::idle, idle);
    animMechanim->set_bool(VantaConstantManager::walk, walk);
}

void HumanoidAi::Move(engine::NavMeshAgent* a, engine::Transform* t) {
    Enemy::Move(a, t);
    SetBools(false, false, true);
    animatorStae = "walk";
}

void HumanoidAi::Stop(engine::NavMeshAgent* a) {
    Enemy::Stop(a);
    animatorStae = "idle";
    SetBools(false, true, false);
}

void HumanoidAi::Attack() {
    Enemy::Attack();
    // The base version is called because this class's own Stop would also set the idle pose.
    Enemy::Stop(agent.get());
    animatorStae = "shoot";
    SetBools(true, false, false);
}

void HumanoidAi::TakeDamage(int amount) {
    currentHealth -= amount;
    if (ifFollowOnHit) hitted = true;
    Dead();
    if (!isDead && bloodParticle && bloodParticlePosition)
        engine::instantiate(bloodParticle.get(), bloodParticlePosition->position(), engine::Quat(1, 0, 0, 0));
}

void HumanoidAi::Dead() {
    // TakeDamage calls this after every hit, so it has to return while health remains; exactly 0
    // counts as dead.
    if (currentHealth > 0) return;
    if (isDead) hasDeathSoundBeenPlayed = true;
    engine::prefs::set_int(PrefKeys::Coins, engine::prefs::get_int(PrefKeys::Coins, 0) + 100);
    Enemy::Dead();
    if (animMechanim) animMechanim->set_bool(VantaConstantManager::dead, true);
}

void HumanoidAi::on_animator_ik(int) {
    // Both hand targets are needed even when only one hand's flag is on.
    if (!useIK || isDead || !leftHandIk || !rightHandIk || !animMechanim) return;
    using engine::AvatarIKGoal;
    if (useLeftIk) {
        animMechanim->set_ik_position_weight(AvatarIKGoal::LeftHand, 1);
        animMechanim->set_ik_rotation_weight(AvatarIKGoal::LeftHand, 1);
        animMechanim->set_ik_position(AvatarIKGoal::LeftHand, leftHandIk->position());
        animMechanim->set_ik_rotation(AvatarIKGoal::LeftHand, leftHandIk->rotation());
    }
    if (userightIk) {
        animMechanim->set_ik_position_weight(AvatarIKGoal::RightHand, 1);
        animMechanim->set_ik_rotation_weight(AvatarIKGoal::RightHand, 1);
        animMechanim->set_ik_position(AvatarIKGoal::RightHand, rightHandIk->position());
        animMechanim->set_ik_rotation(AvatarIKGoal::RightHand, rightHandIk->rotation());
    }
}

namespace {
// The signed difference from a to b in degrees, in (-180, 180].
float delta_angle(float a, float b) {
    // fmod keeps the sign of its first argument, so the result lies between -360 and 360 and one
    // turn of correction is enough: from 350 to 10 it gives -340, then 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace

float HumanoidAi::ClampAngle(float angle, float min, float max) {
    const auto outside = [&](float a) { return a < min || a > max; };
    // Shifts the angle by one turn to meet the range's own numbering: for -40 to 60, an angle of
    // 350 becomes -10 and passes.
    if (min < 0 && max > 0 && outside(angle))
        angle -= 360.0f;
    else if (min > 0 && outside(angle))
        angle += 360.0f;
    if (outside(angle)) {
        // Still outside, so the limit nearer round the circle wins: for -40 to 60, an angle of 200
        // has become -160, which is 120 from min and 140 from max, and -40 is returned. A tie goes
        // to max.
        const float toMin = std::fabs(delta_angle(angle, min));
        const float toMax = std::fabs(delta_angle(angle, max));
        return toMin < toMax ? min : max;
    }
    return std::clamp(angle, min, max);
}

void HumanoidAi::describe(engine::Fields& f) {
    Enemy::describe(f);
    f("animatorStae", animatorStae);
    f("useIK", useIK);
    f("userightIk", userightIk);
    f("useLeftIk", useLeftIk);
    f("leftHandIk", leftHandIk);
    f("rightHandIk", rightHandIk);
    f("detect", detect);
    f("ifFollowOnHit", ifFollowOnHit);
    f("pointer", pointer);
    f("isMale", isMale);
    f("bloodParticle", bloodParticle);
    f("bloodParticlePosition", bloodParticlePosition);
    f("hasDeathSoundBeenPlayed", hasDeathSoundBeenPlayed);
    f.message<int>("TakeDamage", [this](int amount) { TakeDamage(amount); });
}

ENGINE_COMPONENT(HumanoidAi)
