#pragma once

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/physics/Physics.hpp"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

// An enemy helicopter's gun: arms a shot every 100 frames and fires a missile while the player is in
// range and in its line of fire. Its health (a police car health with the helicopter flag) switches it.
class EnemyHelicopterAI : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> GunBulletSpawner;
    engine::Ref<engine::GameObject> GunMuzzle;
    engine::Ref<engine::GameObject> GunHit;
    engine::Ref<engine::LineRenderer> TargetLine;
    int ShootDamage = 0;
    int ShootFrames = 50;
    int layerMask = -1;
    engine::Ref<engine::GameObject> Missile;

    void ActivateGunMuzzle();
    void DeactivateGunMuzzle();
    void ResetShootFrames() { ShootFrames = 100; }
    bool PlayerInRange() const { return Once; }
    bool ShotArmed() const { return Shoot; }

    void update() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void on_disable() override;
    void describe(engine::Fields& f) override;

private:
    void ShotCheck();
    bool Once = false;
    bool Shoot = false;
    bool MissileFired = false;
    std::optional<engine::RaycastHit> hit;
};
