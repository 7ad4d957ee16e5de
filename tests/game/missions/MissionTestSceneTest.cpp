/*
 * Loads the MissionTest scene as a whole and follows it by elapsed time: a quest is served at
 * about five seconds, its briefing plays with the player hidden, and then the quest completes. The
 * first test checks quest state, toast and saved level on the way; the second checks the
 * briefing's camera. The run_for times add up, so changing one shifts the checks after it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Camera.hpp"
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
    // Stops at 4.9 s and then at 5.1 s, on either side of the moment the quest is served.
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
    // ADD_FAILURE does not stop the loop, so each line that is not Info gets listed.
    for (const auto& line : sim.logs())
        if (line.level != engine::log::Level::Info) ADD_FAILURE() << line.text;
}

// The briefing hides the player, so its own camera shows where the gunmen are: the downtown block.
TEST(MissionTestScene, TheBriefingCameraShowsTheDowntownBlockAndGoesWithTheBriefing) {
    Sim sim;
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("MissionTest", &error)) << error;
    // At 7.1 s the briefing is still playing; the 2.5 s further down lead to 9.6 s, where the
    // first test finds the quest complete.
    sim.run_for(5.1 + 2.0);
    auto* rig = engine::GameObject::find("BriefingCamera");
    ASSERT_NE(rig, nullptr) << "the briefing's camera is on while the briefing plays";
    auto* lens = rig->get_component_in_children<engine::Camera>();
    ASSERT_NE(lens, nullptr);
    EXPECT_GT(lens->depth, engine::Camera::main()->depth) << "drawn over the player's camera";
    int seen = 0;
    for (const char* name : {"Downtown0", "Downtown1", "Downtown2", "Downtown3"}) {
        auto* building = engine::GameObject::find(name);
        ASSERT_NE(building, nullptr) << name;
        const engine::Vec3 middle = building->transform()->position() + engine::Vec3(0, 8, 0);
        const engine::Vec3 p = lens->world_to_viewport_point(middle);
        // Viewport x and y run from 0 to 1 across the picture. The z test is needed because a
        // point behind the camera could also project into that range.
        if (p.z > 0 && p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1) ++seen;
    }
    EXPECT_GE(seen, 3) << "most of the block is in the picture";
    sim.run_for(2.5);
    EXPECT_EQ(engine::GameObject::find("BriefingCamera"), nullptr) << "off once the briefing is over";
}
