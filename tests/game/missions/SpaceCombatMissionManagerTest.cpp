/*
 * Checks a manager that counts kills toward a goal of five. The fifth kill writes "PlayedIntro"
 * immediately and brings up the complete panel three seconds later; kills after it still count but
 * trigger nothing. Finishing the level is a separate call that shows the loading panel, reports
 * and loads the main menu.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/missions/SpaceCombatMissionManager.hpp"
#include "tests/game/missions/CutsceneFixture.hpp"

using cutscenetest::CutsceneScene;
namespace prefs = engine::prefs;

namespace {

struct SpaceCombat : CutsceneScene {
    SpaceCombatMissionManager* manager = nullptr;

    SpaceCombat() {
        manager = sim.add<SpaceCombatMissionManager>("SpaceCombatMissionManager");
        manager->enemiesKillRequired = 5;
        manager->modeCompletePanel = hidden(manager->game_object(), "ModeCompletePanel");
        manager->loadingPanel = hidden(manager->game_object(), "LoadingPanel");
    }
};

}  // namespace

TEST(SpaceCombatMissionManager, TheLastRequiredKillRecordsTheIntroAtOnceAndShowsThePanelThreeSecondsLater) {
    SpaceCombat s;
    // One kill short of the goal. The five seconds that follow outlast the panel's delay, so a
    // panel triggered too early would be visible.
    for (int i = 0; i < 4; ++i) s.manager->EnemyKilled();
    s.sim.run_for(5);
    EXPECT_FALSE(prefs::has_key("PlayedIntro"));
    EXPECT_FALSE(s.manager->modeCompletePanel->active_self());

    s.manager->EnemyKilled();
    EXPECT_EQ(prefs::get_int("PlayedIntro"), 1) << "written at once";
    // 2.95 s and then 3.05 s bracket the three-second delay.
    s.sim.run_for(2.95);
    EXPECT_FALSE(s.manager->modeCompletePanel->active_self());
    s.sim.run_for(0.1);
    EXPECT_TRUE(s.manager->modeCompletePanel->active_self());

    // A sixth kill neither writes the preference again nor brings the panel back.
    prefs::delete_key("PlayedIntro");
    // With both traces of the fifth kill removed, either one reappearing could only come from the
    // sixth.
    s.manager->modeCompletePanel->set_active(false);
    s.manager->EnemyKilled();
    s.sim.run_for(4);
    EXPECT_FALSE(prefs::has_key("PlayedIntro"));
    EXPECT_FALSE(s.manager->modeCompletePanel->active_self());
    EXPECT_EQ(s.manager->EnemiesKilled(), 6);
}

TEST(SpaceCombatMissionManager, TheRecordedIntroIsSavedWithoutWaitingForQuit) {
    SpaceCombat s;
    for (int i = 0; i < 5; ++i) s.manager->EnemyKilled();
    // The value has to survive a restart, so writing it without saving would not be enough.
    s.sim.restart();
    EXPECT_EQ(prefs::get_int("PlayedIntro"), 1);
}

TEST(SpaceCombatMissionManager, LevelCompleteShowsTheLoadingPanelReportsAndReturnsToTheMainMenu) {
    SpaceCombat s;
    s.manager->LevelComplete();
    EXPECT_TRUE(s.manager->loadingPanel->active_self());
    EXPECT_EQ(CutsceneScene::events(), std::vector<std::string>{"SPACEMD_COMP"});
    // The scene change is not finished when LevelComplete returns; a few frames let it happen.
    s.sim.frames(3);
    ASSERT_NE(engine::scenes::active(), nullptr);
    EXPECT_EQ(engine::scenes::active()->name(), "MainMenu");
}
