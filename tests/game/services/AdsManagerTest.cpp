/*
 * Drives the adverts manager from initialisation to its show calls and checks how it ties together
 * the units, the panels, the log text and the clocks. Initialisation requests an interstitial
 * first and a rewarded video after a wait in game time, and by then the ready flag is set that
 * most show calls depend on. An interstitial passes through a waiting panel that runs on real time
 * and stays up until the advert closes. Offers of a rewarded interstitial depend on whether one is
 * loaded at that moment.
 */
#include "AdTestScene.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "game/core/RewardedUnlockPanel.hpp"

using adtest::AdScene;
namespace ads = engine::ads;

TEST(AdsManager, InitialisationTellsTheMediationConsentLogsAdaptersAndLoadsTwoFormats) {
    AdScene s;
    ads::Config config = ads::configuration();
    // The numbers are adapter states: 0 is logged as not ready, 1 as initialized, and 2 produces
    // neither line, which the two negative checks below pin.
    config.adapters = {{"SecondNetwork", 0}, {"StandInNetwork", 1}, {"Pending", 2}};
    ads::configure(config);
    s.manager->testDeviceIds = {"DEVICE-A", "DEVICE-B"};

    s.manager->initialize(false);
    // Checked before any frame runs, so consent and test devices must be passed on inside
    // initialize() itself and not when the SDK reports back.
    EXPECT_TRUE(ads::mediation::has_user_consent());
    EXPECT_EQ(ads::request_configuration().test_device_ids,
              (std::vector<std::string>{"DEVICE-A", "DEVICE-B"}));
    EXPECT_EQ(s.logText->text(), "Init Called");

    s.frame();
    EXPECT_TRUE(s.sim.logged("Adapter: SecondNetwork not ready."));
    EXPECT_TRUE(s.sim.logged("Adapter: StandInNetwork is initialized."));
    EXPECT_FALSE(s.sim.logged("Adapter: Pending not ready."));
    EXPECT_FALSE(s.sim.logged("Adapter: Pending is initialized."));
    EXPECT_EQ(s.logText->text(), "Init Success");
    EXPECT_EQ(AdScene::loads(ads::Format::Interstitial), std::vector<std::string>{"inter0"});
    // Only the interstitial is requested as soon as the SDK reports success. The rewarded video
    // comes after the wait, so it must still be missing here.
    EXPECT_TRUE(AdScene::loads(ads::Format::Rewarded).empty());

    s.sim.run_until([&] { return s.manager->InitSucceded; }, 1.0);
    EXPECT_TRUE(s.manager->InitSucceded);
    EXPECT_EQ(AdScene::loads(ads::Format::Rewarded), std::vector<std::string>{"rewarded0"});
    // Banners, the rewarded interstitial and the app-open advert wait until they are asked for.
    EXPECT_TRUE(AdScene::loads(ads::Format::Banner).empty());
    EXPECT_TRUE(AdScene::loads(ads::Format::RewardedInterstitial).empty());
    EXPECT_TRUE(AdScene::loads(ads::Format::AppOpen).empty());
    // Lines with this prefix are copied to the log only when debugAds is on, and this test leaves
    // it as it was.
    EXPECT_FALSE(s.sim.logged("Koviq Init Called"));
}

TEST(AdsManager, ThePostInitialisationWaitsAreGameTime) {
    AdScene s;
    // At scale 0 game time stands still, so 120 frames bring the wait no nearer to its end. A game
    // paused during start-up therefore keeps the manager from becoming ready until it resumes.
    engine::time::set_time_scale(0);
    s.manager->initialize(true);
    s.frames(120);
    EXPECT_FALSE(s.manager->InitSucceded);
    EXPECT_TRUE(AdScene::loads(ads::Format::Rewarded).empty());
    engine::time::set_time_scale(1);
    s.frames(30);
    EXPECT_TRUE(s.manager->InitSucceded);
}

TEST(AdsManager, NoTestDevicesLeaveTheRequestConfigurationAlone) {
    AdScene s;
    ads::set_request_configuration({{"EARLIER"}});
    s.manager->initialize(true);
    // An empty device list skips the write and does not clear what was configured before.
    EXPECT_EQ(ads::request_configuration().test_device_ids, std::vector<std::string>{"EARLIER"});
}

TEST(AdsManager, LogShowsTheLineAndCopiesItToTheErrorLogOnlyWhenDebugging) {
    for (bool debug : {false, true}) {
        AdScene s;
        s.manager->debugAds = debug;
        s.manager->Log("hello");
        EXPECT_EQ(s.logText->text(), "hello");
        // Comparing with debug covers both directions: the copy must be there when the flag is on
        // and absent when it is off.
        EXPECT_EQ(s.sim.logged("Koviq hello"), debug);
        s.manager->_log = nullptr;
        s.manager->Log("no widget");  // nothing to show it in: fine
    }
}

TEST(AdsManager, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    AdScene s;
    auto* second = s.sim.add<AdsManagerWrapper>("AnotherAdsManager");
    // The extra manager is gone after this frame, so the pointer to it must not be used from here
    // on.
    s.frame();
    EXPECT_EQ(AdsManagerWrapper::Instance->get(), s.manager);
    EXPECT_FALSE(engine::GameObject::find("AnotherAdsManager"));
    (void)second;

    // An ordinary object for comparison. It has to vanish with the old scene, otherwise the
    // manager's survival would prove nothing about the scene change.
    engine::Ref<engine::GameObject> sceneObject = s.sim.object("SceneObject");
    s.sim.runtime().scenes().create_empty("Next");
    s.frames(2);
    EXPECT_FALSE(sceneObject);
    EXPECT_EQ(AdsManagerWrapper::Instance->get(), s.manager);
    EXPECT_TRUE(s.manager->alive());
}

TEST(AdsManager, OperationsBeforeTheManagerIsReadyDoNothingExceptTheTopBanner) {
    AdScene s;
    int reward = 0, noReward = 0;
    s.manager->ShowInterstitial(false);
    s.manager->ShowRewardedVideo([&] { ++reward; }, [&] { ++noReward; });
    s.manager->ShowRewardedInterStitial([&] { ++reward; });
    s.manager->ShowRectBanner();
    s.manager->ShowAppOpen();
    // The one call that does not wait for readiness, which is why a single banner load is expected
    // below.
    s.manager->ShowBanner();
    s.frames(3);
    EXPECT_FALSE(s.manager->IsInterstitialAvailable());
    EXPECT_FALSE(s.manager->IsRewardedVideoAvailable());
    EXPECT_FALSE(s.interPanel->active_self());
    EXPECT_FALSE(s.rectBg->active_self());
    EXPECT_EQ(reward + noReward, 0);
    EXPECT_EQ(AdScene::loads(ads::Format::Banner), std::vector<std::string>{"banner0"});
    // Counts loads of every format together, so it also proves that the five calls before the
    // banner requested nothing.
    EXPECT_EQ(ads::testing::loads().size(), 1u);
}

TEST(AdsManager, TheInterstitialWaitingPanelRunsOnRealTimeWhileTheGameIsPaused) {
    AdScene s;
    s.ready();
    ads::set_unit("inter1", adtest::slow(0, 3600));  // the next advert stays on screen
    // The list is cut to inter1 and loaded directly, so that the advert waiting to be shown is the
    // long-lasting one and not the inter0 that ready() fetched.
    s.inter->AdUnitID = {"inter1"};
    s.inter->LoadAd();
    s.frame();
    ASSERT_TRUE(s.manager->IsInterstitialAvailable());

    engine::time::set_time_scale(0);
    s.manager->ShowInterstitial(false);
    EXPECT_TRUE(s.interPanel->active_self());
    EXPECT_EQ(s.interPanelFill->fill_amount(), 0.0f);
    // After 36 frames the fill must be under way but not full. Another 34 make 70 frames with no
    // show yet, and 3 more reach it, so the wait ends between frames 71 and 73 even though the
    // time scale is 0.
    s.frames(36);
    EXPECT_GT(s.interPanelFill->fill_amount(), 0.2f);
    EXPECT_LT(s.interPanelFill->fill_amount(), 1.0f);
    s.frames(34);
    EXPECT_TRUE(AdScene::shows(ads::Format::Interstitial).empty());
    s.frames(3);
    EXPECT_EQ(AdScene::shows(ads::Format::Interstitial), std::vector<std::string>{"inter1"});
    // The panel stays up while the advert is on screen.
    s.frames(30);
    EXPECT_TRUE(s.interPanel->active_self());
    // The close action is still pending because the advert has not closed, and that is what keeps
    // the panel up.
    EXPECT_EQ(s.inter->onInterstistialClose.size(), 1u);
}

TEST(AdsManager, TheWaitingPanelClosesWithTheInterstitialAndTheCloseActionRunsOnce) {
    AdScene s;
    s.ready();
    int extra = 0;
    s.manager->ShowInterstitial(false);
    // Subscribed during the panel's wait, so it joins the manager's own close action.
    s.inter->onInterstistialClose.subscribe([&] { ++extra; });
    s.sim.run_for(1.25);
    ASSERT_EQ(AdScene::shows(ads::Format::Interstitial), std::vector<std::string>{"inter0"});
    s.frames(2);
    EXPECT_FALSE(s.interPanel->active_self());
    EXPECT_EQ(extra, 1);
    // Close handlers last for one advert: the list is emptied once they have run, so a caller must
    // subscribe again for each show.
    EXPECT_TRUE(s.inter->onInterstistialClose.empty());
    // The show started the next load at once.
    EXPECT_EQ(AdScene::loads(ads::Format::Interstitial), (std::vector<std::string>{"inter0", "inter0"}));
}

TEST(AdsManager, WithNoInterstitialLoadedThePanelClosesAfterItsWaitAndALoadStarts) {
    AdScene s;
    ads::set_unit("inter0", adtest::instant(false));
    ads::set_unit("inter1", adtest::instant(false));
    ads::set_unit("inter2", adtest::instant(false));
    s.ready();
    // Guards the last part of the test: had a load still been under way, the show would not start
    // another and the count could not grow.
    ASSERT_FALSE(s.inter->AdLoading);
    auto before = AdScene::loads(ads::Format::Interstitial).size();

    s.manager->ShowInterstitial(false);
    s.sim.run_for(1.25);
    EXPECT_FALSE(s.interPanel->active_self());
    // A close action left behind here would fire with some later interstitial that this request
    // had nothing to do with.
    EXPECT_TRUE(s.inter->onInterstistialClose.empty());
    EXPECT_GT(AdScene::loads(ads::Format::Interstitial).size(), before);
    EXPECT_TRUE(AdScene::shows(ads::Format::Interstitial).empty());
}

TEST(AdsManager, RectangleBannerSwapsItsBackgroundAndSitsBottomRight) {
    AdScene s;
    s.ready();
    s.manager->ShowRectBanner();
    s.frame();
    EXPECT_TRUE(s.rectBg->active_self());
    ASSERT_TRUE(s.rect->AdView);
    EXPECT_EQ(s.rect->AdView->position(), ads::AdPosition::BottomRight);
    EXPECT_EQ(s.rect->AdView->size(), ads::AdSize::medium_rectangle());
    EXPECT_TRUE(s.rect->AdView->visible());

    s.manager->HideRectBanner();
    EXPECT_FALSE(s.rectBg->active_self());
    // Hiding destroys the banner but leaves AdView pointing at it, so a set AdView does not mean
    // that a banner is on screen.
    EXPECT_TRUE(s.rect->AdView->destroyed());
    EXPECT_TRUE(s.rect->AdHideCalled);
}

TEST(AdsManager, TheTopBannerAlwaysUsesTheAdaptiveSize) {
    AdScene s;
    // The position is honoured, but the leaderboard size asked for is replaced by the adaptive one
    // at full width.
    s.manager->ShowBanner(ads::AdPosition::Bottom, ads::AdSize::leaderboard());
    ASSERT_TRUE(s.banner->AdView);
    EXPECT_EQ(s.banner->AdView->position(), ads::AdPosition::Bottom);
    EXPECT_EQ(s.banner->AdView->size(),
              ads::AdSize::landscape_anchored_adaptive_banner(ads::AdSize::full_width));
}

TEST(AdsManager, RewardedInterstitialOfferFallsBackToAnInterstitialWhenNothingIsLoaded) {
    AdScene s;
    s.ready();
    s.manager->ShowRewardedInterStitialHandler([] {});
    // Asking started the rewarded interstitial's load; the offer became an ordinary interstitial.
    EXPECT_EQ(AdScene::loads(ads::Format::RewardedInterstitial), std::vector<std::string>{"rewardInter0"});
    // The panel is checked instead of a show, because the ordinary interstitial only appears after
    // the panel's wait.
    EXPECT_TRUE(s.interPanel->active_self());
}

namespace {

// Stands in for the character unlock panel: records what the manager hands it.
class UnlockPanelDouble : public engine::Behaviour, public RewardedUnlockPanel {
public:
    int offers = 0;
    std::function<void()> reward;
    // Keeps the action without running it, so that the test can tell being offered a reward from
    // receiving it.
    void OfferReward(std::function<void()> r) override {
        ++offers;
        reward = std::move(r);
    }
};

}  // namespace

// The unlock panel gets the reward only while a rewarded interstitial is ready.
TEST(AdsManager, TheUnlockPanelIsOfferedTheRewardOnlyWhenARewardedInterstitialIsReady) {
    AdScene s;
    s.ready();
    auto* unlock = s.sim.add<UnlockPanelDouble>("UnlockPanel");
    s.manager->UnlockPanel = unlock;
    int rewards = 0;
    s.manager->ShowRewardedHandler([&] { ++rewards; });
    EXPECT_EQ(unlock->offers, 0);
    // The question itself starts a load when the unit is idle, so polling it is enough to get an
    // advert ready.
    s.sim.run_until([&] { return s.manager->_rewardInter->IsAdAvailable(); }, 2.0);
    ASSERT_TRUE(s.manager->_rewardInter->IsAdAvailable());
    s.manager->ShowRewardedHandler([&] { ++rewards; });
    EXPECT_EQ(unlock->offers, 1);
    ASSERT_TRUE(unlock->reward);
    unlock->reward();
    // One and not two: the first request found no advert and its action was dropped, while the
    // second runs only once the panel calls it.
    EXPECT_EQ(rewards, 1);
}
