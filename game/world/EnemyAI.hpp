#pragma once

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/physics/Physics.hpp"

namespace engine {
class GameObject;
class LineRenderer;
class NavMeshAgent;
class Transform;
}  // namespace engine

// A gunman's hunt: chase the player over the mesh, stop and aim while the player is in the range
// sphere, chase again when the player leaves. The shooting animation arms the shot.
class EnemyAI : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> GunBulletSpawner;
    engine::Ref<engine::GameObject> GunMuzzle;
    engine::Ref<engine::GameObject> GunHit;
    engine::Ref<engine::LineRenderer> TargetLine;
    int ShootDamage = 0;
    engine::Ref<engine::GameObject> Gun;
    int layerMask = -1;
    bool PoliceEnemy = false;
    bool MobEnemy = false;
    bool PatrolMode = false;

    void ActivateGunMuzzle();
    void DeactivateGunMuzzle();
    bool InShootingMode() const { return Once; }
    bool ShotArmed() const { return Shoot; }

    void awake() override;
    void update() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void on_disable() override;
    void describe(engine::Fields& f) override;

protected:
    // The object chased and faced.
    virtual engine::GameObject* PlayerObject() const;
    virtual void FacePlayer(engine::GameObject* player);
    void EnterShootingMode();
    void ShotCheck();
    void TurnFlat(const engine::Vec3& towards);
    void DescribeCommon(engine::Fields& f);

    engine::Ref<engine::NavMeshAgent> AI;
    bool Once = false;
    bool OnceTriggerExit = false;
    bool OnceStayCalled = false;
    bool Shoot = false;
    std::optional<engine::RaycastHit> hit;
};

// The same gunman chasing the player's controller object, looking straight at it before turning;
// a tutorial gunman starts in shooting mode.
class EnemyAIAgent : public EnemyAI {
public:
    bool TutorialEnemy = false;

    void start() override;
    void describe(engine::Fields& f) override;

protected:
    engine::GameObject* PlayerObject() const override;
    void FacePlayer(engine::GameObject* player) override;
};
