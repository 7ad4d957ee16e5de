/*
 * Turns the helicopter toward the player and fires along its gun while the player stays inside its
 * trigger. Frames and contacts work apart: update only arms a shot, and the trigger-stay call aims
 * and then spends it. A shot spent without the player in the line of fire is lost, and the next
 * one waits for the counter.
 */
#include "game/world/EnemyHelicopterAI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/LineRenderer.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/MissionReports.hpp"
#include "game/core/Tags.hpp"
#include "game/world/ContactTag.hpp"

void EnemyHelicopterAI::update() {
    // With the default 50 the first shot is armed on the 50th update and later ones every 100. An
    // unspent shot just stays armed, so shots do not pile up.
    if (--ShootFrames <= 0) {
        Shoot = true;
        ShootFrames = 100;
    }
}

void EnemyHelicopterAI::on_trigger_enter(engine::Collider& other) {
    if (contact_tag(other) == Tags::Player) Once = true;
}

void EnemyHelicopterAI::on_trigger_exit(engine::Collider& other) {
    if (contact_tag(other) == Tags::Player) Once = false;
}

void EnemyHelicopterAI::on_trigger_stay(engine::Collider& other) {
    if (contact_tag(other) != Tags::Player) return;
    if (auto* player = PlayerLocation::Character()) {
        const engine::Vec3 p = player->transform()->position();
        // Looking at one's own position gives no direction, so the turn is skipped when the two
        // points coincide.
        if (engine::distance(p, transform()->position()) > 1e-5f) transform()->look_at(p);
    }
    ShotCheck();
}

void EnemyHelicopterAI::ShotCheck() {
    if (!Shoot) return;
    if (GunBulletSpawner) {
        // The default layerMask of -1 casts to 0xFFFFFFFF, which sets every layer bit, so
        // something other than the player can take the hit.
        hit = engine::physics::raycast(GunBulletSpawner->position(), GunBulletSpawner->forward(), 400,
                                       static_cast<std::uint32_t>(layerMask));
        if (hit) {
            engine::log::info("Did Hit");
            if (hit->collider && contact_tag(*hit->collider) == Tags::Player) {
                ActivateGunMuzzle();
                if (Missile)
                    engine::instantiate(Missile.get(), GunBulletSpawner->position(), GunBulletSpawner->rotation());
                MissileFired = true;
                invoke("DeactivateGunMuzzle", 1, [this] { DeactivateGunMuzzle(); });
            }
        }
    }
    Shoot = false;
}

void EnemyHelicopterAI::ActivateGunMuzzle() {
    if (GunMuzzle) GunMuzzle->set_active(true);
}

void EnemyHelicopterAI::DeactivateGunMuzzle() {
    if (GunMuzzle) GunMuzzle->set_active(false);
    if (TargetLine) TargetLine->set_enabled(false);
}

void EnemyHelicopterAI::on_disable() {
    // Cleared here so that PlayerInRange does not stay true while the component is off.
    Once = false;
    DeactivateGunMuzzle();
}

void EnemyHelicopterAI::describe(engine::Fields& f) {
    f("GunBulletSpawner", GunBulletSpawner);
    f("GunMuzzle", GunMuzzle);
    f("GunHit", GunHit);
    f("TargetLine", TargetLine);
    f("ShootDamage", ShootDamage);
    f("ShootFrames", ShootFrames);
    f("layerMask", layerMask);
    f("Missile", Missile);
    f.message("ActivateGunMuzzle", [this] { ActivateGunMuzzle(); });
    f.message("DeactivateGunMuzzle", [this] { DeactivateGunMuzzle(); });
}

ENGINE_COMPONENT(EnemyHelicopterAI)
