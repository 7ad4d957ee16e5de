/*
 * Exercises the full-screen advert units through scripted adverts: nothing loaded, failed loads,
 * shows, rewards and the app-open rules. Each test builds its own scene, sets how an identifier
 * behaves before the load that should meet it, then alternates show calls with frames. Checks made
 * before a frame pin what happens inside the call itself, while checks after it pin what the
 * callbacks deliver later. The recorded loads and shows, listed in request order, tell which
 * identifier was used and how often.
 */
#include "AdTestScene.hpp"

#include <chrono>
#include <functional>

using adtest::AdScene;
namespace ads = engine::ads;

TEST(RewardedVideo, WithNothingLoadedTheNoRewardActionRunsOnTheNextFrameAndALoadStarts) {
    AdScene s;
    // Set by hand because the manager ignores a show until this is true, while a real
    // initialisation would already have loaded a rewarded advert.
    s.manager->InitSucceded = true;
    int reward = 0, noReward = 0;
    s.manager->ShowRewardedVideo([&] { ++reward; }, [&] { ++noReward; });
    // Still zero when the call returns: the action is left to a frame, so a caller must not count
    // on its effect straight away.
    EXPECT_EQ(noReward, 0);
    EXPECT_TRUE(s.rewarded->AdLoading);
    EXPECT_EQ(AdScene::loads(ads::Format::Rewarded), std::vector<std::string>{"rewarded0"});
    s.frame();
    EXPECT_EQ(noReward, 1);
    // The extra frames would expose a second run of the action, and they let the load finish. The
    // advert that arrives late must not be played for the earlier request.
    s.frames(5);
    EXPECT_EQ(noReward, 1);
    EXPECT_EQ(reward, 0);
    EXPECT_TRUE(s.manager->IsRewardedVideoAvailable());
}

TEST(RewardedVideo, AWatchedVideoRewardsOnceOnAFrameAfterTheCallbackAndTheNextOneLoadsAtOnce) {
    AdScene s;
    s.ready();
    ASSERT_TRUE(s.manager->IsRewardedVideoAvailable());
    int reward = 0, noReward = 0;
    s.manager->ShowRewardedVideo([&] { ++reward; }, [&] { ++noReward; });
    EXPECT_EQ(AdScene::shows(ads::Format::Rewarded), std::vector<std::string>{"rewarded0"});
    // The first entry is the load that made the advert available, the second was requested inside
    // the show call, before any frame ran.
    EXPECT_EQ(AdScene::loads(ads::Format::Rewarded), (std::vector<std::string>{"rewarded0", "rewarded0"}));
    EXPECT_FALSE(s.rewarded->AdView);

    // Waits for the SDK's thread without running a frame. A frame here would already act on the
    // flag and hide the order checked next.
    ASSERT_TRUE(ads::testing::wait_until_idle());
    EXPECT_TRUE(s.rewarded->isRewarded.get());  // raised by the SDK's thread...
    EXPECT_EQ(reward, 0);                       // ...acted on by the next frame
    s.sim.step();
    EXPECT_EQ(reward, 1);
    s.frames(10);
    EXPECT_EQ(reward, 1);
    EXPECT_EQ(noReward, 0);
}

TEST(RewardedVideo, AVideoClosedBeforeTheEndRunsNeitherAction) {
    AdScene s;
    auto skipped = adtest::instant();
    skipped.reward = false;
    // Set before ready(), so that the first rewarded load already meets this behaviour.
    ads::set_unit("rewarded0", skipped);
    s.ready();
    int reward = 0, noReward = 0;
    s.manager->ShowRewardedVideo([&] { ++reward; }, [&] { ++noReward; });
    s.frames(10);
    // The no-reward action belongs to having no advert to show, so closing early must not trigger
    // it either.
    EXPECT_EQ(reward + noReward, 0);
}

// The same waterfall for every full-screen format: each show request walks the identifier list
// once, then the unit waits at the first identifier for the next request.
struct FullScreenCase {
    const char* name;
    ads::Format format;
    // Stem of the identifiers: "inter" with 0, 1 and 2 added gives "inter0" to "inter2".
    std::string prefix;
    std::function<void(AdScene&)> show;
    std::function<int(AdScene&)> index;
    std::function<bool(AdScene&)> loading;
};

TEST(FullScreenUnits, ThreeFailingIdentifiersGiveThreeAttemptsPerShowAndLeaveTheUnitIdleAtTheFirst) {
    // The lambdas give the four units one shape, since their ShowAd takes two actions, one, or
    // none.
    const FullScreenCase cases[] = {
        {"interstitial", ads::Format::Interstitial, "inter", [](AdScene& s) { s.inter->ShowAd(); },
         [](AdScene& s) { return s.inter->AdCount; }, [](AdScene& s) { return s.inter->AdLoading; }},
        {"rewarded", ads::Format::Rewarded, "rewarded", [](AdScene& s) { s.rewarded->ShowAd({}, {}); },
         [](AdScene& s) { return s.rewarded->AdCount; }, [](AdScene& s) { return s.rewarded->AdLoading; }},
        {"rewarded interstitial", ads::Format::RewardedInterstitial, "rewardInter",
         [](AdScene& s) { s.rewardInter->ShowAd({}); }, [](AdScene& s) { return s.rewardInter->AdCount; },
         [](AdScene& s) { return s.rewardInter->AdLoading; }},
        {"app open", ads::Format::AppOpen, "appOpen", [](AdScene& s) { s.appOpen->ShowAd(); },
         [](AdScene& s) { return s.appOpen->AdCount; }, [](AdScene& s) { return s.appOpen->AdLoading; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdScene s;
        for (int i = 0; i < 3; ++i) ads::set_unit(c.prefix + std::to_string(i), adtest::instant(false));
        const std::vector<std::string> walk{c.prefix + "0", c.prefix + "1", c.prefix + "2"};

        // With nothing loaded the show turns into a load. Identifiers 0, 1 and 2 fail in turn, the
        // index returns to 0 and no further request follows, however many of the ten frames
        // remain.
        c.show(s);
        s.frames(10);
        EXPECT_EQ(AdScene::loads(c.format), walk);
        EXPECT_EQ(c.index(s), 0);
        EXPECT_FALSE(c.loading(s));
        EXPECT_TRUE(AdScene::shows(c.format).empty());

        c.show(s);
        s.frames(10);
        // Three from the first walk and three from the second: the new request starts again at the
        // first identifier.
        EXPECT_EQ(AdScene::loads(c.format).size(), 6u);
        EXPECT_EQ(c.index(s), 0);
    }
}

TEST(FullScreenUnits, AFailureMovesToTheNextIdentifierAndTheLoadedAdvertStaysUntilShown) {
    AdScene s;
    ads::set_unit("inter0", adtest::instant(false));
    s.manager->InitSucceded = true;
    s.inter->ShowAd();
    s.frames(3);
    EXPECT_EQ(AdScene::loads(ads::Format::Interstitial), (std::vector<std::string>{"inter0", "inter1"}));
    EXPECT_TRUE(s.inter->IsAdAvailable());
    // The index stays on the identifier that filled, here 1, and does not return to 0 until the
    // advert is shown.
    EXPECT_EQ(s.inter->AdCount, 1);
    EXPECT_TRUE(s.inter->AdLoading);  // until the next show
    EXPECT_TRUE(s.sim.logged("interstitial Loading ID Number0"));
    // The index and the SDK's error text are joined without a space, so index 0 and "No fill."
    // read as "0No fill.".
    EXPECT_TRUE(s.sim.logged("interstitial failed Loading ID Number0No fill."));
    EXPECT_TRUE(s.sim.logged("interstitial Loading ID Number1"));

    s.inter->ShowAd();
    EXPECT_EQ(AdScene::shows(ads::Format::Interstitial), std::vector<std::string>{"inter1"});
    // The replacement is requested from the first identifier again, although inter1 was the one
    // that filled.
    EXPECT_EQ(AdScene::loads(ads::Format::Interstitial).back(), "inter0");
}

TEST(FullScreenUnits, AShowWithALoadUnderWayStartsNoSecondLoad) {
    AdScene s;
    // The load cannot finish within this test, so both shows meet a unit that is still loading.
    ads::set_unit("inter0", adtest::slow(3600));
    s.inter->LoadAd();
    s.inter->ShowAd();
    s.inter->ShowAd();
    s.frames(3);
    EXPECT_EQ(AdScene::loads(ads::Format::Interstitial).size(), 1u);
}

TEST(FullScreenUnits, AnEmptyIdentifierListIsReportedAndLeavesTheUnitIdle) {
    AdScene s;
    s.inter->AdUnitID.clear();
    s.inter->ShowAd();
    // A flag left true here would make later shows believe a load was under way, and they would
    // start none.
    EXPECT_FALSE(s.inter->AdLoading);
    EXPECT_TRUE(ads::testing::loads().empty());
    EXPECT_TRUE(s.sim.logged("Interstitial on inter: no advert unit identifier at index 0"));
}

TEST(RewardedInterstitialUnit, WithoutAnAdvertAShowOnlyStartsALoadAndDropsTheReward) {
    AdScene s;
    s.manager->InitSucceded = true;
    int reward = 0;
    s.manager->ShowRewardedInterStitial([&] { ++reward; });
    EXPECT_EQ(AdScene::loads(ads::Format::RewardedInterstitial), std::vector<std::string>{"rewardInter0"});
    s.frames(3);
    ASSERT_TRUE(s.rewardInter->AdView);
    // The advert requested by the first call has arrived, yet that call's reward action is gone.
    // Only the second call, which finds the advert ready, can pay out.
    EXPECT_EQ(reward, 0);

    s.manager->ShowRewardedInterStitial([&] { ++reward; });
    EXPECT_EQ(AdScene::shows(ads::Format::RewardedInterstitial), std::vector<std::string>{"rewardInter0"});
    EXPECT_EQ(AdScene::loads(ads::Format::RewardedInterstitial).size(), 2u);
    s.frames(3);
    EXPECT_EQ(reward, 1);
}

TEST(RewardedInterstitialUnit, AskingForAvailabilityStartsALoadOnlyWhenIdle) {
    AdScene s;
    ads::set_unit("rewardInter0", adtest::slow(3600));
    // Asking has a side effect: an idle unit requests an advert. The second question finds that
    // load under way and adds none.
    EXPECT_FALSE(s.rewardInter->IsAdAvailable());
    EXPECT_FALSE(s.rewardInter->IsAdAvailable());
    EXPECT_EQ(AdScene::loads(ads::Format::RewardedInterstitial).size(), 1u);
}

TEST(AppOpenUnit, ForegroundShowsTheAdvertAndEveryStateIsLogged) {
    AdScene s;
    s.appOpen->LoadAd();
    s.frame();
    ASSERT_TRUE(s.appOpen->AdView);
    EXPECT_EQ(s.appOpen->AdView->orientation(), ads::ScreenOrientation::LandscapeLeft);

    s.appOpen->OnAppStateChanged(ads::AppState::Background);
    EXPECT_TRUE(s.sim.logged("App State is Background"));
    EXPECT_TRUE(AdScene::shows(ads::Format::AppOpen).empty());
    s.appOpen->OnAppStateChanged(ads::AppState::Foreground);
    EXPECT_TRUE(s.sim.logged("App State is Foreground"));
    EXPECT_EQ(AdScene::shows(ads::Format::AppOpen), std::vector<std::string>{"appOpen0"});
}

TEST(AppOpenUnit, TheSpacingIsCompleteOnlyAfterThirtySecondsAndThenStartsAgain) {
    AdScene s;
    s.frame();  // the unit starts and takes its stamp
    EXPECT_FALSE(s.appOpen->isDealayCompleteForAds());
    // The stamp is static and holds system time, so moving it back to the clock's epoch ends the
    // wait without sleeping. The first successful question takes a new stamp, which is why the one
    // right after it is refused.
    AppOpen::Time1ForAds = std::chrono::system_clock::time_point{};
    EXPECT_TRUE(s.appOpen->isDealayCompleteForAds());
    EXPECT_FALSE(s.appOpen->isDealayCompleteForAds());
}
