#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class Renderer;
}
class HumanAI;

// A pedestrian's health: death shows a ragdoll, adds to the level's score and tells the spawner;
// the reset makes a dead pedestrian walk again for reuse.
class CivilianHealth : public engine::Behaviour {
public:
    int Health = 40;
    int _Health = 40;
    engine::Ref<engine::Renderer> CharacterRenderer;  // the skinned body, or any renderer of it
    engine::Ref<engine::GameObject> DeathDoll;
    engine::Ref<engine::GameObject> BodyDouble;
    bool IsDead = false;
    bool IsFemale = false;
    engine::Ref<HumanAI> Intelligence;
    int destructionScore = 50;

    void DealDamage(int Damage);
    void Die();
    void DieFromExternalForce(const engine::Vec3& DirectionOfForce);
    void Reset();

    void awake() override;
    void describe(engine::Fields& f) override;

private:
    void die(engine::GameObject* doll);
};
