/*
 * Follows the reward panel from its payout on being shown to the rewarded video that doubles it,
 * reading the stored coins and both labels after each step.
 */
#include "tests/game/services/AdTestScene.hpp"

#include "engine/core/Random.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/missions/QuestCompleteToast.hpp"

using adtest::AdScene;
namespace prefs = engine::prefs;

TEST(LevelCompleteReward, PaysTheRollsAndDoublesThemOnceForAVideo) {
    AdScene s;
    auto* go = s.sim.object("RewardPanel");
    go->set_active(false);
    auto* reward = go->add_component<LevelCompleteReward>();
    reward->totalRewardText = go->create_child("Total")->add_component<engine::ui::Text>();
    reward->timeRewardText = go->create_child("Time")->add_component<engine::ui::Text>();

    reward->RewardBasedVideo();  // no video yet: nothing happens
    // Queued before the panel is enabled, since enabling it draws the rolls: 80 + 90 + 99 = 269,
    // with the first shown as the time reward.
    engine::random::queue({80, 90, 99});
    go->set_active(true);
    EXPECT_EQ(prefs::get_int("Coins", -1), 100 + 269);
    EXPECT_EQ(reward->totalRewardText->text(), "269");
    EXPECT_EQ(reward->timeRewardText->text(), "80");

    s.ready();
    ASSERT_TRUE(s.sim.run_until([&] { return s.manager->IsRewardedVideoAvailable(); }, 2.0));
    reward->RewardBasedVideo();
    ASSERT_TRUE(s.sim.run_until([&] { return prefs::get_int("Coins") != 369; }, 2.0));
    // The video pays the doubled total, 2 * 269 = 538, on top of the 269 already paid: 369 + 538 =
    // 907.
    EXPECT_EQ(prefs::get_int("Coins"), 369 + 538);
    EXPECT_EQ(reward->totalRewardText->text(), "538");
    EXPECT_EQ(reward->timeRewardText->text(), "160");

    ASSERT_TRUE(s.sim.run_until([&] { return s.manager->IsRewardedVideoAvailable(); }, 2.0));
    reward->RewardBasedVideo();
    s.frames(30);
    EXPECT_EQ(prefs::get_int("Coins"), 907) << "a second doubling pays nothing";
}
