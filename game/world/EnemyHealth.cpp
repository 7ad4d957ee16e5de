/*
 * Takes damage off a gunman, stages the death once and later puts the same object back for reuse.
 * Damage leads to Die, which uses SetAlive to swap the walking body for the ragdoll, reports to
 * the running quest and schedules Reset. Reset swaps everything back, refills the health saved by
 * start and leaves the object inactive. The Dead flag links the two: Die sets it and Reset clears
 * it.
 */
#include "game/world/EnemyHealth.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/LineRenderer.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/MissionReports.hpp"
#include "game/world/EnemyAI.hpp"

void EnemyHealth::start() { _Health = Health; }

void EnemyHealth::DealDamage(int Damage) {
    Health -= Damage;
    if (Health <= 0) Die();
}

// What death switches off and reset switches back on, in one place.
void EnemyHealth::SetAlive(bool alive) {
    if (auto* animator = get_component<engine::Animator>()) animator->set_enabled(alive);
    if (EnemyRangeSphere)
        if (auto* sphere = EnemyRangeSphere->get_component<engine::SphereCollider>()) sphere->set_enabled(alive);
    // Kinematic while dead, so that physics no longer pushes the hidden body about.
    if (auto* body = get_component<engine::Rigidbody>()) body->is_kinematic = !alive;
    if (auto* agent = get_component<engine::NavMeshAgent>()) agent->set_enabled(alive);
    if (auto* capsule = get_component<engine::CapsuleCollider>()) capsule->set_enabled(alive);
    for (const auto& mesh : CharacterMeshes)
        if (mesh) mesh->set_enabled(alive);
    if (DeathDoll) DeathDoll->set_active(!alive);
    if (DeathEffect) DeathEffect->set_active(!alive);
}

void EnemyHealth::Die() {
    // Hits after death still lower Health and come here, so this guard keeps the effect, the timer
    // and the quest count to one per death.
    if (Dead) return;
    // Placed before SetAlive shows it, so the effect starts where the gunman fell.
    if (DeathEffect)
        DeathEffect->transform()->set_position_and_rotation(transform()->position(), transform()->rotation());
    if (auto* ai = EnemyArtificialIntelligence.get()) {
        if (ai->GunMuzzle) ai->GunMuzzle->set_active(false);
        if (ai->TargetLine) ai->TargetLine->game_object()->set_active(false);
        if (ai->Gun) ai->Gun->set_active(false);
    }
    SetAlive(false);
    // A gunman that is not pooled is destroyed after 3 s, ahead of the 3.1 s Reset that readies a
    // pooled one.
    if (!PoolableEnemy) engine::destroy(game_object(), 3);
    invoke("Reset", 3.1, [this] { Reset(); });
    Dead = true;
    // The running quest counts the death when one of its kill parts created this gunman.
    if (auto* quest = ActiveQuest::get()) quest->EnemyKilled(game_object());
}

void EnemyHealth::Reset() {
    SetAlive(true);
    if (EnemyArtificialIntelligence && EnemyArtificialIntelligence->Gun) EnemyArtificialIntelligence->Gun->set_active(true);
    Health = _Health;
    Dead = false;
    if (PoolableEnemy && MobsterEnemy && !QuestEnemy) {
        if (EnemyArtificialIntelligence) EnemyArtificialIntelligence->PatrolMode = true;
        Hit = false;
    }
    // Comes last, once the state is whole, so that activating the object again brings back a
    // living gunman.
    game_object()->set_active(false);
}

void EnemyHealth::describe(engine::Fields& f) {
    f("Health", Health);
    f("LifeValue", LifeValue);
    f("DeathDoll", DeathDoll);
    f("DeathEffect", DeathEffect);
    f("CharacterMeshes", CharacterMeshes);
    f("EnemyArtificialIntelligence", EnemyArtificialIntelligence);
    f("DeathPoints", DeathPoints);
    f("PoolableEnemy", PoolableEnemy);
    f("PoliceEnemy", PoliceEnemy);
    f("PoliceRobotEnemy", PoliceRobotEnemy);
    f("QuestEnemy", QuestEnemy);
    f("MobsterEnemy", MobsterEnemy);
    f("EnemyRangeSphere", EnemyRangeSphere);
    f("Hit", Hit);
}

ENGINE_COMPONENT(EnemyHealth)
