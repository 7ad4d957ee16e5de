/*
 * Drives banners through the ad manager and checks both the units and what the SDK recorded. A
 * test builds an AdScene, sets with ads::set_unit how an identifier answers where that matters,
 * calls the manager and runs frames, which wait for the SDK's thread before they step. The load
 * records show repeated requests, and live_banners shows views left behind. A show works before
 * the manager is ready but a hide does not, so tests that need a working hide set InitSucceded
 * themselves.
 */
#include "AdTestScene.hpp"

#include "engine/storage/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"

using adtest::AdScene;
namespace ads = engine::ads;

TEST(Banner, ShownBeforeTheManagerIsReadyAndNotHiddenBeforeIt) {
    AdScene s;
    // InitSucceded is still false here, and the banner has to come up all the same.
    s.manager->ShowBanner();
    s.frame();
    ASSERT_TRUE(s.banner->AdView);
    EXPECT_TRUE(s.banner->AdView->visible());
    EXPECT_EQ(s.banner->AdView->position(), ads::AdPosition::Top);

    s.manager->HideBanner();
    s.frame();
    EXPECT_TRUE(s.banner->AdView->visible());
    // AdLoading stays true while a banner is up, not just while it loads. A hide that takes
    // effect, or the failure of all identifiers, clears it.
    EXPECT_TRUE(s.banner->AdLoading);
    EXPECT_FALSE(s.banner->AdHideCalled);
}

TEST(Banner, ASecondShowWithoutAHideDoesNothing) {
    AdScene s;
    s.manager->ShowBanner();
    s.frame();
    // Asks for another place and size, so a request that slipped through would show in BannerPos
    // as well as in the loads.
    s.manager->ShowBanner(ads::AdPosition::Bottom, ads::AdSize::banner());
    s.frame();
    EXPECT_EQ(AdScene::loads(ads::Format::Banner), std::vector<std::string>{"banner0"});
    EXPECT_EQ(s.banner->BannerPos, ads::AdPosition::Top);
    EXPECT_EQ(ads::testing::live_banners(), 1);
}

TEST(Banner, AHideWhileItLoadsDestroysItAtOnceSoItNeverShowsAndTheNextShowRequestsANewOne) {
    AdScene s;
    s.manager->InitSucceded = true;
    // A load of 3600 seconds cannot finish during the test, so the hide is sure to arrive while it
    // is pending.
    ads::set_unit("banner0", adtest::slow(3600));
    s.manager->ShowBanner();
    // Held apart from the unit, so the old view can still be checked after the next show has put a
    // new one in AdView.
    auto first = s.banner->AdView;
    ASSERT_TRUE(first);

    s.manager->HideBanner();
    EXPECT_TRUE(first->destroyed());
    EXPECT_FALSE(s.banner->AdLoading);
    EXPECT_TRUE(s.banner->AdHideCalled);
    s.frames(10);
    EXPECT_FALSE(first->visible());
    EXPECT_TRUE(AdScene::shows(ads::Format::Banner).empty());

    // The new request must answer at once, because just one frame is run before the view is
    // checked.
    ads::set_unit("banner0", adtest::instant());
    s.manager->ShowBanner();
    s.frame();
    EXPECT_NE(s.banner->AdView, first);
    EXPECT_TRUE(s.banner->AdView->visible());
    // Two requests with one live banner mean that the first view is gone and not merely hidden.
    EXPECT_EQ(AdScene::loads(ads::Format::Banner).size(), 2u);
    EXPECT_EQ(ads::testing::live_banners(), 1);
}

TEST(Banner, ALoadedNotificationThatArrivesAfterTheHideLeavesTheBannerDestroyed) {
    AdScene s;
    s.manager->InitSucceded = true;
    s.manager->ShowBanner();
    // The SDK has put the banner up and its notification is on the way to the main thread.
    ASSERT_TRUE(ads::testing::wait_until_idle());
    auto view = s.banner->AdView;
    ASSERT_TRUE(view->visible());
    // The hide comes before the step that delivers the waiting notification, so the unit hears of
    // a loaded banner it has already destroyed.
    s.manager->HideBanner();
    s.sim.step();
    EXPECT_TRUE(view->destroyed());
    EXPECT_FALSE(view->visible());
    EXPECT_FALSE(s.banner->AdLoading);
    EXPECT_EQ(ads::testing::live_banners(), 0);
}

TEST(Banner, AFailureMovesToTheNextIdentifier) {
    AdScene s;
    // With no fill for "banner0" the unit has to go on to "banner1" without a second call to
    // ShowBanner.
    ads::set_unit("banner0", adtest::instant(false));
    s.manager->ShowBanner();
    s.frames(3);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(AdScene::loads(ads::Format::Banner), (std::vector<std::string>{"banner0", "banner1"}));
    EXPECT_EQ(s.banner->AdView->ad_unit_id(), "banner1");
    EXPECT_TRUE(s.banner->AdView->visible());
    EXPECT_EQ(ads::testing::live_banners(), 1);  // the failed banner went when the next was made
}

TEST(Banner, WhenEveryIdentifierFailsEachShowTriesThemAllOnce) {
    AdScene all;
    for (const char* id : {"banner0", "banner1", "banner2"}) ads::set_unit(id, adtest::instant(false));
    all.manager->ShowBanner();
    all.frames(5);
    // Three identifiers give three requests and then the unit stops, even though frames are left
    // over.
    EXPECT_EQ(AdScene::loads(ads::Format::Banner).size(), 3u);
    EXPECT_FALSE(all.banner->AdLoading);
    // Back at 0, the next show starts from the first identifier again, which brings the total to 3
    // + 3 = 6.
    EXPECT_EQ(all.banner->AdCount, 0);
    all.manager->ShowBanner();
    all.frames(5);
    EXPECT_EQ(AdScene::loads(ads::Format::Banner).size(), 6u);
}

TEST(Banner, TheConsentAnswerIsCopiedWhenTheUnitStarts) {
    AdScene s;
    // Set after the scene is built but before its first frame. The unit starts in that frame, so
    // it must see the 1.
    engine::prefs::set_int("userConsent", 1);
    s.frame();
    EXPECT_EQ(s.banner->userConsent, 1);
}

// A window shows the banner the SDK has on screen: the unit's placeholder widget comes up at the
// banner's place in its size and goes when the banner goes.
TEST(Banner, ThePlaceholderShowsWhileTheBannerIsOnScreenWhereAndAsLargeAsItIs) {
    AdScene s;
    s.manager->InitSucceded = true;
    auto make = [&](BannerAd* unit) {
        auto* widget = s.sim.object("Advert")->add_component<engine::ui::RectTransform>();
        // Starts inactive, so if it is active later the unit has switched it on.
        widget->game_object()->set_active(false);
        unit->Placeholder = widget;
        return widget;
    };
    engine::ui::RectTransform* top = make(s.banner);
    engine::ui::RectTransform* rect = make(s.rect);
    s.frame();
    EXPECT_FALSE(top->game_object()->active_self()) << "nothing on screen yet";

    s.manager->ShowBanner();
    s.manager->ShowRectBanner();
    s.frames(2);
    ASSERT_TRUE(top->game_object()->active_self());
    EXPECT_EQ(top->anchor_min(), engine::Vec2(0, 1)) << "a banner of the screen's width stretches across the top";
    EXPECT_EQ(top->anchor_max(), engine::Vec2(1, 1));
    EXPECT_EQ(top->pivot(), engine::Vec2(0.5f, 1));
    // The anchors already span the full width, so 0 adds nothing to it and 32 is the height alone.
    EXPECT_EQ(top->size_delta(), engine::Vec2(0, 32)) << "the height the SDK picks";
    ASSERT_TRUE(rect->game_object()->active_self());
    EXPECT_EQ(rect->anchor_min(), engine::Vec2(1, 0)) << "bottom right";
    EXPECT_EQ(rect->anchor_max(), engine::Vec2(1, 0));
    EXPECT_EQ(rect->pivot(), engine::Vec2(1, 0));
    // Both anchors sit on one corner, so here size_delta is the whole size.
    EXPECT_EQ(rect->size_delta(), engine::Vec2(300, 250));

    // Hiding one banner must leave the other unit's placeholder up.
    s.manager->HideBanner();
    s.frames(2);
    EXPECT_FALSE(top->game_object()->active_self());
    EXPECT_TRUE(rect->game_object()->active_self());
}

// A banner that fails everywhere never puts its placeholder up.
TEST(Banner, NoPlaceholderForABannerThatDidNotLoad) {
    AdScene s;
    for (const char* id : {"banner0", "banner1", "banner2"}) ads::set_unit(id, adtest::instant(false));
    auto* widget = s.sim.object("Advert")->add_component<engine::ui::RectTransform>();
    widget->game_object()->set_active(false);
    s.banner->Placeholder = widget;
    s.manager->ShowBanner();
    // Enough frames for all three identifiers to fail, so the widget is checked after the last
    // attempt.
    s.frames(5);
    EXPECT_FALSE(widget->game_object()->active_self());
}
