#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/PersistentEvent.hpp"
#include "engine/math/Math.hpp"
#include "engine/physics/Physics.hpp"

namespace engine {
class Animation;
class Animator;
class AudioSource;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

// The clips a legacy-animated enemy plays, each by its name.
struct AnimationsLegacy {
    std::string death;
    std::string walk;
    std::string run;
    std::string idle;
    std::string shootCanon;
    std::string shootRocket;
    void describe(engine::Fields& f);
};

// A shooter of the older enemy family: health, a detection and an attack distance, an agent, a
// target, muzzle points and a timed shooting cycle. The kinds decide every frame what to do.
class Enemy : public engine::Behaviour {
public:
    enum class AnimationType : std::int32_t { Humanoid = 0, Generic = 1, Legacy = 2 };
    enum class ShooingType : std::int32_t { rayCast = 0, lineCast = 1, bullet = 2 };

    int totalHealth = 100;
    int currentHealth = 0;
    bool isDead = false;
    float attackDistance = 10;
    float detectDistance = 20;
    int damage = 1;
    std::string tagToDetect;
    engine::Ref<engine::NavMeshAgent> agent;
    float fireRate = 0.5f;
    engine::Ref<engine::Transform> lookAt;
    engine::Ref<engine::Transform> target;
    bool hasWayPoint = false;
    std::vector<engine::Ref<engine::Transform>> wayPoints;
    int currentWayPoint = 0;
    std::vector<engine::Ref<engine::GameObject>> enemyList;
    AnimationType animType = AnimationType::Humanoid;
    ShooingType shootType = ShooingType::rayCast;
    engine::Ref<engine::GameObject> bullet;
    engine::Ref<engine::Animator> animMechanim;
    engine::Ref<engine::Animation> animLegacy;
    // Scene events; nothing raises them. Held by value, so they always exist.
    engine::PersistentEvent OnDead;
    engine::PersistentEvent OnHit;
    std::vector<engine::Ref<engine::Transform>> bulletSpwnPoint;
    std::vector<engine::Ref<engine::Transform>> muzzleFlash;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::AudioSource> audS;

    void Init();
    void SetUpAi();
    engine::Transform* SetTarget(engine::Transform* value);
    void Deactive();
    engine::Routine StartShooting();
    void LineCastTarget();
    void RayCastTarget();
    void BulletSpawn(const engine::Vec3& pos);
    void CheckingTarget();
    void AnimMecanim() {}

    virtual void Hit();
    virtual void Move(engine::NavMeshAgent* agent, engine::Transform* target);
    virtual void Stop(engine::NavMeshAgent* agent);
    virtual void Attack();
    virtual void MuzzleFlash(bool value);
    virtual void SendDamage(engine::GameObject* obj);
    virtual void Dead();
    virtual void LookAt(const engine::Vec3& targ);

    void start() override;
    void describe(engine::Fields& f) override;

protected:
    // Walk, shoot or stand, by the distance to the target and whether it is seen; `followOnHit`
    // makes a hit enemy shoot from anywhere it would otherwise stand.
    void Decide(bool detect, bool followOnHit);
    // The sight line from the head to the target: updates `detect` when it hits anything.
    void SightCheck(bool& detect);

    std::optional<engine::RaycastHit> hit;
    bool shot = false;
};
