#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace engine
class EnemyAI;

// A gunman's health: death shows the ragdoll and the effect, puts the body out of play and counts
// for the quest that created it; 3.1 s later the gunman is whole again and inactive.
class EnemyHealth : public engine::Behaviour {
public:
    int Health = 0;
    int LifeValue = 0;
    engine::Ref<engine::GameObject> DeathDoll;
    engine::Ref<engine::GameObject> DeathEffect;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> CharacterMeshes;
    engine::Ref<EnemyAI> EnemyArtificialIntelligence;
    int DeathPoints = 0;
    bool PoolableEnemy = true;
    bool PoliceEnemy = false;
    bool PoliceRobotEnemy = false;
    bool QuestEnemy = false;
    bool MobsterEnemy = false;
    engine::Ref<engine::GameObject> EnemyRangeSphere;
    bool Hit = false;

    void DealDamage(int Damage);
    void Die();
    void Reset();
    bool IsDead() const { return Dead; }
    int FullHealth() const { return _Health; }

    void start() override;
    void describe(engine::Fields& f) override;

private:
    void SetAlive(bool alive);
    int _Health = 0;
    bool Dead = false;
};
