#pragma once

#include "engine/core/Component.hpp"

// Counts the kills of the space combat mission, records the finished intro mission and leads back
// to the main menu.
class SpaceCombatMissionManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> modeCompletePanel;
    int enemiesKillRequired = 0;

    void EnemyKilled();
    void LevelComplete();
    int EnemiesKilled() const { return enemiesKilled; }

    void describe(engine::Fields& f) override;

private:
    int enemiesKilled = 0;
};
