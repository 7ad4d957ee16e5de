/*
 * Runs the base enemy's behaviour and puts a named clip on top: Move, Stop, Attack and Dead call
 * the Enemy step first and then play the matching clip from animData. Each frame, update refreshes
 * the sight state and hands it to Decide, unless the enemy is dead or has no target.
 */
#include "game/world/LegacyEnemyAi.hpp"

#include "engine/anim/Animation.hpp"
#include "engine/core/Registry.hpp"

void LegacyEnemyAi::start() {
    Init();
    SetUpAi();
    Stop(agent.get());
}

void LegacyEnemyAi::update() {
    if (isDead || !target) return;
    SightCheck(detect);
    Decide(detect, false);
}

void LegacyEnemyAi::Play(const std::string& clip) {
    if (animLegacy) animLegacy->play(clip);
}

void LegacyEnemyAi::Move(engine::NavMeshAgent* a, engine::Transform* t) {
    Enemy::Move(a, t);
    Play(animData.walk);
    animatorStae = "walk";
}

void LegacyEnemyAi::Stop(engine::NavMeshAgent* a) {
    Enemy::Stop(a);
    animatorStae = "idle";
    Play(animData.idle);
}

void LegacyEnemyAi::Attack() {
    Enemy::Attack();
    // The qualified call halts the agent without this class's Stop, which would switch the state
    // and clip to idle.
    Enemy::Stop(agent.get());
    animatorStae = "shoot";
    Play(animData.shootRocket);
}

void LegacyEnemyAi::TakeDamage() {
    currentHealth -= damage;
    Dead();
}

void LegacyEnemyAi::Dead() {
    // TakeDamage calls this after each hit, so remaining health ends it here: 30 health and 10
    // damage get past on the third hit.
    if (currentHealth > 0) return;
    Enemy::Dead();
    Play(animData.death);
}

void LegacyEnemyAi::describe(engine::Fields& f) {
    Enemy::describe(f);
    f("animData", animData);
    f("animatorStae", animatorStae);
    f("detect", detect);
    f("layermask", layermask);
    f.message("TakeDamage", [this] { TakeDamage(); });
}

ENGINE_COMPONENT(LegacyEnemyAi)
