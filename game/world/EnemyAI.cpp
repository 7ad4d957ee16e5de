/*
 * Runs a gunman from trigger events and animation messages. update chases PlayerObject while the
 * nav agent is enabled; EnterShootingMode disables the agent, which is what halts the chase, and
 * the player's exit enables it again. ActivateGunMuzzle arms Shoot, and the next on_trigger_stay
 * with the player spends it in ShotCheck. EnemyAIAgent changes whom it chases and how it turns,
 * and shares the rest.
 */
#include "game/world/EnemyAI.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/LineRenderer.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MissionReports.hpp"
#include "game/core/Tags.hpp"
#include "game/world/ContactTag.hpp"

void EnemyAI::awake() { AI = get_component<engine::NavMeshAgent>(); }

engine::GameObject* EnemyAI::PlayerObject() const {
    auto* manager = GameManager::Instance.get().get();
    return manager ? manager->ActivePlayer.get() : nullptr;
}

void EnemyAI::update() {
    if (PatrolMode || !AI || !AI->is_active_and_enabled()) return;
    auto* player = PlayerObject();
    if (!player) return;
    // An agent off the mesh is skipped quietly; the error is logged only when one on the mesh
    // refuses the destination.
    if (AI->is_on_nav_mesh() && !AI->set_destination(player->transform()->position()))
        engine::log::error("NOT ON NAVMESH");
}

void EnemyAI::EnterShootingMode() {
    if (AI) AI->set_enabled(false);
    Once = true;
    if (auto* animator = get_component<engine::Animator>()) animator->set_bool("Shooting", true);
}

void EnemyAI::on_trigger_enter(engine::Collider& other) {
    if (contact_tag(other) != Tags::Player || PatrolMode || Once) return;
    EnterShootingMode();
}

void EnemyAI::TurnFlat(const engine::Vec3& towards) {
    const engine::Vec3 own = transform()->position();
    // The gunman's own height is used, so it turns without tilting.
    const engine::Vec3 flat(towards.x, own.y, towards.z);
    if (engine::distance(flat, own) > 1e-5f) transform()->look_at(flat);
}

void EnemyAI::FacePlayer(engine::GameObject* player) { TurnFlat(player->transform()->position()); }

void EnemyAI::on_trigger_stay(engine::Collider& other) {
    if (contact_tag(other) != Tags::Player || PatrolMode) return;
    if (auto* player = PlayerObject()) FacePlayer(player);
    ShotCheck();
    // Catches a player whose entry was ignored, as when PatrolMode was on at that moment and has
    // since been cleared. It runs once, until on_disable clears the flag.
    if (!OnceStayCalled) {
        OnceStayCalled = true;
        EnterShootingMode();
    }
}

void EnemyAI::ShotCheck() {
    if (!Shoot) return;
    if (GunBulletSpawner) {
        // A layerMask of -1 converts to a value with every bit set, so by default no layer is left
        // out.
        hit = engine::physics::raycast(GunBulletSpawner->position(), GunBulletSpawner->forward(), 90,
                                       static_cast<std::uint32_t>(layerMask));
        if (hit && hit->collider && contact_tag(*hit->collider) == Tags::Player) {
            engine::log::info("Player Found");
            if (GunHit) engine::instantiate(GunHit.get(), hit->point, engine::identity_rotation());
            if (TargetLine) {
                TargetLine->set_position_count(2);
                TargetLine->set_position(0, TargetLine->transform()->position());
                TargetLine->set_position(1, hit->point);
                TargetLine->set_enabled(true);
            }
        }
    }
    // Cleared on a miss as well, so one ActivateGunMuzzle gives at most one cast.
    Shoot = false;
}

void EnemyAI::on_trigger_exit(engine::Collider& other) {
    if (contact_tag(other) != Tags::Player || PatrolMode) return;
    // The first exit after an enable is always handled; later ones count only if shooting mode was
    // entered again in between.
    if (!Once && OnceTriggerExit) return;
    if (AI) AI->set_enabled(true);
    Once = false;
    OnceTriggerExit = true;
    if (auto* animator = get_component<engine::Animator>()) animator->set_bool("Shooting", false);
}

void EnemyAI::on_disable() {
    // Cleared so that the first entry, stay and exit after the next enable are handled afresh.
    Once = false;
    OnceTriggerExit = false;
    OnceStayCalled = false;
}

void EnemyAI::ActivateGunMuzzle() {
    if (GunMuzzle) GunMuzzle->set_active(true);
    Shoot = true;
}

void EnemyAI::DeactivateGunMuzzle() {
    // The line drawn by ShotCheck stays visible until this call hides it.
    if (TargetLine) TargetLine->set_enabled(false);
    if (GunMuzzle) GunMuzzle->set_active(false);
}

void EnemyAI::DescribeCommon(engine::Fields& f) {
    f("GunBulletSpawner", GunBulletSpawner);
    f("GunMuzzle", GunMuzzle);
    f("GunHit", GunHit);
    f("TargetLine", TargetLine);
    f("ShootDamage", ShootDamage);
    f("Gun", Gun);
    f("layerMask", layerMask);
    f("PoliceEnemy", PoliceEnemy);
    f("MobEnemy", MobEnemy);
    // Registered by name, so the shooting animation can arm a shot and end it.
    f.message("ActivateGunMuzzle", [this] { ActivateGunMuzzle(); });
    f.message("DeactivateGunMuzzle", [this] { DeactivateGunMuzzle(); });
}

void EnemyAI::describe(engine::Fields& f) {
    DescribeCommon(f);
    f("PatrolMode", PatrolMode);
}

engine::GameObject* EnemyAIAgent::PlayerObject() const { return PlayerLocation::Character(); }

void EnemyAIAgent::FacePlayer(engine::GameObject* player) {
    const engine::Vec3 p = player->transform()->position();
    if (engine::distance(p, transform()->position()) > 1e-5f) transform()->look_at(p);
    // The flat turn comes last and removes the tilt of the direct look. With the player straight
    // above or below, TurnFlat does nothing and the tilted look remains.
    TurnFlat(p);
}

void EnemyAIAgent::start() {
    // awake has already fetched the agent, so this gunman stops chasing and plays the shooting
    // animation without waiting for a trigger entry.
    if (TutorialEnemy) EnterShootingMode();
}

void EnemyAIAgent::describe(engine::Fields& f) {
    DescribeCommon(f);
    f("TutorialEnemy", TutorialEnemy);
    f("PatrolMode", PatrolMode);
}

ENGINE_COMPONENT(EnemyAI)
ENGINE_COMPONENT(EnemyAIAgent)
