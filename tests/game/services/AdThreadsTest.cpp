#include "AdTestScene.hpp"

#include <thread>

using adtest::AdScene;
namespace ads = engine::ads;

// Frames run without waiting for the SDK, so its thread delivers loads, rewards, closed screens and
// banner notifications while updates, routines and the main-thread queue are busy. Every action must
// still run on the main thread, exactly once per advert shown.
TEST(AdThreads, ManySdkCallbacksArriveFromTheWorkerWhileFramesRun) {
    AdScene s;
    s.ready();
    int rewardShows = 0, rewards = 0, noRewards = 0;
    int interShows = 0, closes = 0;
    int offerShows = 0, offerRewards = 0;
    const auto main_thread = std::this_thread::get_id();
    bool off_thread = false;
    auto on_main = [&] { off_thread |= std::this_thread::get_id() != main_thread; };

    for (int frame = 0; frame < 1500; ++frame) {
        if (s.manager->IsRewardedVideoAvailable()) {
            ++rewardShows;
            s.manager->ShowRewardedVideo(
                [&] {
                    on_main();
                    ++rewards;
                },
                [&] {
                    on_main();
                    ++noRewards;
                });
        }
        if (s.manager->IsInterstitialAvailable()) {
            ++interShows;
            s.inter->onInterstistialClose.subscribe([&] {
                on_main();
                ++closes;
            });
            s.inter->ShowAd();
        }
        if (s.rewardInter->IsAdAvailable()) {
            ++offerShows;
            s.manager->ShowRewardedInterStitial([&] {
                on_main();
                ++offerRewards;
            });
        }
        if (frame % 5 == 0) s.manager->ShowBanner();
        if (frame % 5 == 2) s.manager->HideBanner();
        s.sim.step();
    }
    // Let what is still on its way arrive.
    for (int i = 0; i < 10; ++i) s.frame();

    EXPECT_GT(rewardShows, 20);
    EXPECT_GT(interShows, 20);
    EXPECT_GT(offerShows, 20);
    EXPECT_EQ(rewards, rewardShows);
    EXPECT_EQ(noRewards, 0);
    EXPECT_EQ(closes, interShows);
    EXPECT_EQ(offerRewards, offerShows);
    EXPECT_FALSE(off_thread);
    EXPECT_EQ(static_cast<int>(AdScene::shows(ads::Format::Rewarded).size()), rewardShows);
    // The last request was a hide.
    s.manager->HideBanner();
    EXPECT_EQ(ads::testing::live_banners(), 0);
}
