#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "game/missions/Quest.hpp"
#include "game/missions/QuestManager.hpp"
#include "game/player/PlayerManager.hpp"

using engine::testing::Sim;

TEST(MissionTestScene, ServesItsQuestPlaysTheBriefingAndCompletesAtTheBeacon) {
    Sim sim;
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("MissionTest", &error)) << error;
    sim.run_for(4.9);
    auto* manager = QuestManager::instance.get().get();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->currentQuest);
    sim.run_for(0.2);
    ASSERT_TRUE(manager->currentQuest);
    EXPECT_TRUE(manager->cutscenePanel->active_self());
    EXPECT_FALSE(PlayerManager::instance.get()->animalController->active_self());
    sim.run_for(4.5);
    EXPECT_TRUE(sim.logged("Quest Complete"));
    EXPECT_FALSE(manager->currentQuest);
    EXPECT_TRUE(PlayerManager::instance.get()->animalController->active_self());
    EXPECT_TRUE(manager->questCompleteToast->active_self());
    EXPECT_EQ(engine::prefs::get_int("CurrentLevel"), 1);
    sim.run_for(3.1);
    EXPECT_FALSE(manager->questCompleteToast->active_self()) << "hidden, so that the next activation shows it";
    for (const auto& line : sim.logs())
        if (line.level != engine::log::Level::Info) ADD_FAILURE() << line.text;
}
