/*
 * Checks the panels that hold an advert back behind a countdown and those that swap banners as
 * they open and close. Each test readies an AdScene, makes its panels or screen, fills in their
 * widgets and then runs simulated time while it reads the text on show. A request for an
 * interstitial is seen by interPanel becoming active, and a rewarded interstitial by the SDK's
 * record of shows. Run times end slightly before or after a whole second, so that a check does not
 * fall on a tick.
 */
#include "AdTestScene.hpp"

#include "engine/core/Time.hpp"
#include "game/services/AdPacing.hpp"

using adtest::AdScene;
namespace ads = engine::ads;

namespace {

template <class T>
T* panel(AdScene& s, const std::string& name) {
    auto* go = s.sim.object(name);
    // Switched off before the component is added, so the countdown waits until the test has set
    // the text fields and activates the panel.
    go->set_active(false);
    return go->add_component<T>();
}

engine::ui::Text* text_on(engine::GameObject* parent, const std::string& name) {
    return parent->create_child(name)->add_component<engine::ui::Text>();
}

}  // namespace

TEST(ShowAdAfterCountdown, CountsFiveToZeroWithTheGameFrozenThenAsksForAnInterstitial) {
    AdScene s;
    s.ready();
    auto* countdown = panel<ShowAdAfterCountdown>(s, "AdCountdown");
    countdown->topText = text_on(countdown->game_object(), "Top");
    countdown->secondsText = text_on(countdown->game_object(), "Seconds");
    countdown->game_object()->set_active(true);
    EXPECT_EQ(countdown->topText->text(), "Let us show an ad while you wait! Showing Ad in ...");
    // Begins with the text set on activation, and later texts are added only when they change, so
    // the list holds one entry for each number shown.
    std::vector<std::string> shown{countdown->secondsText->text()};
    // The limit of 360 frames keeps a countdown that does not finish from hanging the test. The
    // active_self check after the loop then fails.
    for (int i = 0; i < 6 * 60 && countdown->game_object()->active_self(); ++i) {
        // With the time scale at 0, scaled time stands still, so the countdown has to run on
        // unscaled time to get anywhere.
        EXPECT_EQ(engine::time::time_scale(), 0) << "frozen at frame " << i;
        s.frame();
        if (shown.back() != countdown->secondsText->text()) shown.push_back(countdown->secondsText->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(countdown->game_object()->active_self());
    EXPECT_EQ(engine::time::time_scale(), 1);
    EXPECT_TRUE(s.interPanel->active_self()) << "the interstitial was asked for";
}

TEST(RewardedInterPanel, TheAdManagerOpensItAndTheAdvertComesAfterFiveSeconds) {
    AdScene s;
    s.ready();
    auto* offer = panel<RewardedInterPanel>(s, "RewardOffer");
    offer->msg = text_on(offer->game_object(), "Message");
    s.manager->RewardPanel = offer;
    s.manager->_rewardInter->IsAdAvailable();  // asking starts the load
    // The load started by the first question is given up to two seconds, because the offer opens
    // only with an advert at hand.
    s.sim.run_until([&] { return s.manager->_rewardInter->IsAdAvailable(); }, 2.0);
    ASSERT_TRUE(s.manager->_rewardInter->IsAdAvailable());
    int rewards = 0;
    s.manager->ShowRewardedInterStitialHandler([&] { ++rewards; });
    ASSERT_TRUE(offer->game_object()->active_self());
    EXPECT_FALSE(s.interPanel->active_self()) << "no plain interstitial in place of the offer";
    EXPECT_EQ(offer->msg->text(), "Ads Starting in 5 sec");
    // After 4.9 seconds four ticks have passed, 5 - 4 = 1, and nothing may be shown yet. Another
    // 0.2 seconds passes the fifth tick.
    s.sim.run_for(4.9);
    EXPECT_EQ(offer->msg->text(), "Ads Starting in 1 sec");
    EXPECT_TRUE(AdScene::shows(ads::Format::RewardedInterstitial).empty());
    s.sim.run_for(0.2);
    EXPECT_FALSE(offer->game_object()->active_self());
    // The counter must be back at 5 when the panel closes, or the next offer would start from
    // where this one ended.
    EXPECT_EQ(offer->i, 5);
    EXPECT_EQ(AdScene::shows(ads::Format::RewardedInterstitial).size(), 1u);
}

TEST(RewardedInterPanel, DecliningAfterTwoSecondsShowsAnInterstitialAndTheNextOfferStartsAtFive) {
    AdScene s;
    s.ready();
    auto* offer = panel<RewardedInterPanel>(s, "RewardOffer");
    offer->msg = text_on(offer->game_object(), "Message");
    offer->game_object()->set_active(true);
    // Two ticks have passed, so 5 - 2 = 3 is on show.
    s.sim.run_for(2.05);
    EXPECT_EQ(offer->msg->text(), "Ads Starting in 3 sec");
    offer->Nothanks();
    EXPECT_FALSE(offer->game_object()->active_self());
    EXPECT_TRUE(s.interPanel->active_self());
    // Three seconds were left, so six are enough to reveal a countdown that went on after the
    // refusal.
    s.sim.run_for(6);
    EXPECT_TRUE(AdScene::shows(ads::Format::RewardedInterstitial).empty());
    offer->game_object()->set_active(true);
    EXPECT_EQ(offer->msg->text(), "Ads Starting in 5 sec");
    // Closed from outside halfway: the next offer starts at 5 again.
    s.sim.run_for(2.05);
    offer->game_object()->set_active(false);
    offer->game_object()->set_active(true);
    EXPECT_EQ(offer->msg->text(), "Ads Starting in 5 sec");
}

TEST(ShowHideBanner, TheRectangleStandsInForTheTopBannerWhileItsPanelShows) {
    AdScene s;
    s.ready();
    auto* rectangle = panel<ShowHideBannerRectangle>(s, "PausePanel");
    rectangle->game_object()->set_active(true);
    EXPECT_TRUE(s.rectBg->active_self());
    // Opening the panel hides the top banner, and closing it reverses both: the rectangle is
    // hidden and a new show clears the banner's AdHideCalled.
    EXPECT_TRUE(s.banner->AdHideCalled);
    rectangle->game_object()->set_active(false);
    EXPECT_FALSE(s.rectBg->active_self());
    EXPECT_TRUE(s.rect->AdHideCalled);
    EXPECT_FALSE(s.banner->AdHideCalled);
    auto* plain = panel<ShowHideBanner>(s, "ShopPanel");
    // The rectangle is asked for first, so opening the plain panel has something to take away.
    s.manager->ShowRectBanner();
    plain->game_object()->set_active(true);
    EXPECT_FALSE(s.rectBg->active_self());
}

TEST(LevelCompleteAdShowing, CountsThreeSecondsThenHidesTheAdScreenAndAsksForAnInterstitial) {
    AdScene s;
    s.ready();
    auto* screen = s.sim.add<LevelCompleteAdShowing>("LevelCompleteAd");
    screen->LevelAd = s.sim.object("LevelAd");
    screen->LevelAd->set_active(false);
    screen->showText = text_on(screen->LevelAd.get(), "Text");
    // The routine is started by hand, and its first text must be there at once, before a frame has
    // run.
    screen->start_routine(screen->ShowWaitingScren());
    EXPECT_TRUE(screen->LevelAd->active_self());
    EXPECT_EQ(screen->showText->text(), "Showing Ad After: 3");
    // Stopping scaled time after the start shows that this countdown does not depend on it: after
    // 2.05 seconds the text still reaches 3 - 2 = 1.
    engine::time::set_time_scale(0);
    s.sim.run_for(2.05);
    EXPECT_EQ(screen->showText->text(), "Showing Ad After: 1");
    EXPECT_TRUE(s.sim.logged("1994: After two second delay"));
    s.sim.run_for(1);
    EXPECT_FALSE(screen->LevelAd->active_self());
    EXPECT_TRUE(s.interPanel->active_self());
}
