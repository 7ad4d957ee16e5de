/*
 * Turns enemy-death messages into mission progress. Reaching the required count stores the
 * finished intro and shows the completion panel after a delay, while the return to the menu waits
 * for a separate LevelComplete message.
 */
#include "game/missions/SpaceCombatMissionManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/FbAnalytics.hpp"

ENGINE_COMPONENT(SpaceCombatMissionManager)

void SpaceCombatMissionManager::describe(engine::Fields& f) {
    f("loadingPanel", loadingPanel);
    f("modeCompletePanel", modeCompletePanel);
    f("enemiesKillRequired", enemiesKillRequired);
    f.message("EnemyKilled", [this] { EnemyKilled(); });
    f.message("LevelComplete", [this] { LevelComplete(); });
}

void SpaceCombatMissionManager::EnemyKilled() {
    ++enemiesKilled;
    // Equality lets later kills pass without scheduling the panel again.
    if (enemiesKilled != enemiesKillRequired) return;
    // StartVideoHandler reads this flag to choose between intro and menu. Saving before the delay
    // keeps it even if the game closes meanwhile.
    engine::prefs::set_int(PrefKeys::PlayedIntro, 1);
    engine::prefs::save();
    invoke("ShowModeComplete", 3, [this] {
        if (modeCompletePanel) modeCompletePanel->set_active(true);
    });
}

void SpaceCombatMissionManager::LevelComplete() {
    if (loadingPanel) loadingPanel->set_active(true);
    engine::scenes::load_async("MainMenu");
    FbAnalytics::Send(AnalyticsEvents::SpaceModeComplete);
}
