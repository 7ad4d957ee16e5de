#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

// A pedestrian that walks over the navigation mesh to the points its waypoint navigator gives it,
// stops for the player and falls as a ragdoll when the player runs into it.
class CivilianAI : public engine::Behaviour {
public:
    engine::Ref<engine::NavMeshAgent> AIAgent;
    engine::Vec3 Destination{0, 0, 0};
    bool ReachedDestination = false;
    engine::Ref<engine::Animator> AnimationController;
    float StopDistance = 1.0f;
    float RotationSpeed = 120.0f;
    bool HurdleAhead = false;
    bool AggressiveBehaviour = false;
    engine::Ref<engine::GameObject> CharacterModel;
    engine::Ref<engine::GameObject> RagDoll;
    bool StillCollision = false;
    bool Hit = false;
    float WakeUpTime = 3.0f;

    void SetDestination(const engine::Vec3& _Destination);
    void ToggleHit();
    void CopyTransformData(engine::Transform* source, engine::Transform* destination, const engine::Vec3& velocity);
    void GetUpFromHit();

    void awake() override;
    void update() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void on_collision_enter(engine::Collision& collision) override;
    void on_collision_stay(engine::Collision& collision) override;
    void on_collision_exit(engine::Collision& collision) override;
    void describe(engine::Fields& f) override;
};
