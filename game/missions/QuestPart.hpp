#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class GameObject;
class PlayableDirector;
class Transform;
}  // namespace engine

enum class QuestTypes : std::int32_t {
    Destination = 0,
    Kill = 1,
    Interaction = 2,
    Transformation = 3,
    Cutscene = 4,
    Drop = 5,
    Destruction = 6,
};

// One enemy of a kill part: what to create and where (an empty spawn point means a random place).
struct EnemyPreset {
    engine::Ref<engine::GameObject> enemyTemplate;
    engine::Ref<engine::Transform> spawnPoint;

    void describe(engine::Fields& f) {
        f("enemyTemplate", enemyTemplate);
        f("spawnPoint", spawnPoint);
    }
};

// One objective of a quest. Its set-up runs when its object is enabled, its tear-down when disabled.
class QuestPart : public engine::Behaviour {
public:
    QuestTypes questType = QuestTypes::Destination;
    std::string objectiveHint;
    std::vector<engine::Ref<engine::GameObject>> objectsToEnableDisable;
    engine::Ref<engine::GameObject> destinationPointTemplate;
    engine::Ref<engine::Transform> destinaitonSpawnPosition;
    int killsRequired = 0;
    std::vector<EnemyPreset> enemyTemplates;
    engine::Ref<engine::GameObject> interactionObjectTemplate;
    engine::Ref<engine::Transform> interactionSpawnPosition;
    engine::Ref<engine::GameObject> dropTemplate;
    int TransformTo = 0;
    std::vector<engine::Ref<engine::GameObject>> buildingsToDestory;
    int totalBuildinsgDestroyed = 0;
    engine::Ref<engine::PlayableDirector> director;

    void IncreamentBuildingDestruction();
    void IncrementEnemyKilledInQuest();
    void ResetClosestEnemy();
    engine::Routine FindClosestInstantiatedEnemy();
    // The death of an enemy this part created, counted once per enemy.
    void EnemyKilled(const engine::GameObject* enemy);

    int CurrentKills() const { return currentKills; }
    const std::vector<engine::Ref<engine::GameObject>>& InstantiatedEnemies() const { return instantiatedEnemies; }
    int Closest() const { return closest; }

    void describe(engine::Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    void SetUpKill();
    void SetUpDestruction();
    void OnCutsceneStopped();

    int currentKills = 0;
    std::vector<engine::Ref<engine::GameObject>> instantiatedEnemies;
    std::vector<const engine::GameObject*> countedEnemies;
    int closest = -1;
    float closestSqrMag = std::numeric_limits<float>::infinity();
    engine::Event<engine::PlayableDirector&>::Token stoppedToken = 0;
    engine::Ref<engine::PlayableDirector> subscribedDirector;
};
