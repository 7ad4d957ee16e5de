/*
 * These tests run the consent screen and the two splash screens in a simulated runtime, where time
 * moves only when a test steps it. Each test builds its objects, steps once so they start, then
 * runs for chosen spans and checks what can be seen from outside: active objects, label text,
 * stored preferences, log lines and the active scene. Preferences and the time scale are shared
 * engine state, so a test sets them before the step that starts the component reading them.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Slider.hpp"
#include "game/progress/GlobalDataHandler.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/ui/NewSplash.hpp"
#include "game/ui/SplashScript.hpp"
#include "game/ui/UserConsentManager.hpp"

using engine::testing::Sim;
namespace prefs = engine::prefs;

namespace {

// The first scene: a consent panel and, in the scene after it, an empty one.
struct Startup {
    UserConsentManager* consent = nullptr;
    AdsManagerWrapper* ads = nullptr;
};

// The builders are registered once for the whole process, yet each new Sim must load them by name,
// so this relies on registrations outliving a Sim. The build list belongs to the runtime and is
// set on each call. The scene is loaded but not stepped on return, so the caller makes the first
// step.
Startup first_scene(Sim& sim) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::SceneManager::register_builder("FirstScene", [](engine::Scene&) {
            auto* root = engine::GameObject::create("Consent");
            auto* c = root->add_component<UserConsentManager>();
            c->TermsPanel = root->create_child("TermsPanel");
            // Starts hidden, so finding it active after the first step shows that the consent
            // manager opened it.
            c->TermsPanel->set_active(false);
            c->PrivacyButton = root->create_child("PrivacyButton");
            c->PrivacyButton->set_active(false);
            c->Background = root->create_child("Background");
            engine::GameObject::create("Ads")->add_component<AdsManagerWrapper>()->debugAds = true;
        });
        engine::SceneManager::register_builder("SecondScene", [](engine::Scene&) {});
    }
    sim.runtime().scenes().set_build_list({"FirstScene", "SecondScene"});
    EXPECT_TRUE(sim.runtime().scenes().load_now("FirstScene"));
    return {engine::find_object_of_type<UserConsentManager>(), engine::find_object_of_type<AdsManagerWrapper>()};
}

}  // namespace

TEST(ConsentScreen, TheFirstLaunchShowsTheTermsPanelAndAnAnswerMovesOnHalfASecondLater) {
    for (bool yes : {true, false}) {
        // A fresh Sim for each answer: the second pass expects the terms panel again, so nothing
        // stored by the first may carry over.
        Sim sim;
        auto s = first_scene(sim);
        sim.step();
        ASSERT_TRUE(s.consent->TermsPanel->active_self());
        sim.run_for(2.0);
        EXPECT_EQ(engine::scenes::active()->name(), "FirstScene") << "waits for the answer";
        if (yes)
            s.consent->OnClickYes();
        else
            s.consent->OnClickNo();
        // The default of -1 tells a stored refusal (0) from a missing key.
        EXPECT_EQ(prefs::get_int("userConsent", -1), yes ? 1 : 0);
        EXPECT_EQ(prefs::get_int("TermsShown"), 1);
        EXPECT_FALSE(s.consent->TermsPanel->active_self());
        EXPECT_FALSE(sim.logged("Koviq Init Called")) << "adverts stay off until the next launch";
        // The two runs bracket the half second: still the first scene at 0.45 s, the second by
        // 0.55 s.
        sim.run_for(0.45);
        EXPECT_EQ(engine::scenes::active()->name(), "FirstScene");
        sim.run_for(0.1);
        EXPECT_EQ(engine::scenes::active()->name(), "SecondScene");
        EXPECT_EQ(sim.logged("***** Setting User Consent For Consoli: False *****"), !yes);
    }
}

TEST(ConsentScreen, TheSecondLaunchAfterNoStillInitialisesTheAdManager) {
    Sim sim;
    // Both keys are stored before the scene loads, so the manager finds them when it starts.
    prefs::set_int("TermsShown", 1);
    prefs::set_int("userConsent", 0);
    auto s = first_scene(sim);
    sim.step();
    EXPECT_FALSE(s.consent->TermsPanel->active_self());
    EXPECT_TRUE(sim.logged("Koviq Init Called"));
    sim.run_for(0.6);
    EXPECT_EQ(engine::scenes::active()->name(), "SecondScene");
}

TEST(ConsentScreen, OutsideTheFirstSceneOnlyThePrivacyButtonShows) {
    Sim sim;
    auto* root = sim.object("Consent");
    auto* c = root->add_component<UserConsentManager>();
    c->PrivacyButton = root->create_child("PrivacyButton");
    c->PrivacyButton->set_active(false);
    // Left active on purpose, so the check below proves that it gets switched off.
    c->Background = root->create_child("Background");
    sim.step();
    EXPECT_TRUE(c->PrivacyButton->active_self());
    EXPECT_FALSE(c->Background->active_self());
}

TEST(Splash, NeedsNineSecondsAfterTheDataInitialisationBeforeTheLoad) {
    Sim sim;
    engine::SceneManager::register_builder("Menu", [](engine::Scene&) {});
    sim.add<GlobalDataHandler>("Data");
    auto* go = sim.object("Splash");
    auto* text = go->add_component<engine::ui::Text>();
    auto* slider = go->add_component<engine::ui::Slider>();
    auto* splash = go->add_component<SplashScript>();
    splash->timepassStrings = text;
    splash->sld = slider;
    splash->levelName = "Menu";
    // A scale other than 1 beforehand makes the reset in the first step visible.
    engine::time::set_time_scale(0.5f);
    sim.step();
    EXPECT_FLOAT_EQ(engine::time::time_scale(), 1.0f);
    EXPECT_EQ(text->text(), "FINDING COWS");
    sim.run_for(5.0);
    EXPECT_EQ(text->text(), "PREPARING ENVIRONMENT");
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "filled in 5 s";
    sim.run_for(3.0);
    EXPECT_EQ(text->text(), "FEEDING COWS");
    sim.run_for(3.0);
    EXPECT_EQ(text->text(), "ANALYZING AREA");
    // The runs add up to 13.9 s here and 14 s after the next one: 5 s of filling, then the nine
    // seconds. The last text comes at 14 s, and the load gets two more frames to take effect.
    sim.run_for(2.9);
    EXPECT_EQ(engine::scenes::active()->name(), "Test");
    sim.run_for(0.1);
    EXPECT_EQ(text->text(), "STARTING ROZERAV NOW");
    sim.frames(2);
    EXPECT_EQ(engine::scenes::active()->name(), "Menu");
}

TEST(Splash, NewSplashEndsAfterSevenSecondsOnLoadingDots) {
    Sim sim;
    auto* go = sim.object("Splash");
    auto* text = go->add_component<engine::ui::Text>();
    auto* splash = go->add_component<NewSplash>();
    splash->timepassStrings = text;
    sim.step();
    EXPECT_EQ(text->text(), "LOADING");
    sim.run_for(2.0);
    EXPECT_EQ(text->text(), "LOADING.");
    sim.run_for(2.0);
    EXPECT_EQ(text->text(), "LOADING..");
    sim.run_for(2.0);
    EXPECT_EQ(text->text(), "LOADING...");
    // The text is the same at 6 s and 7 s, so only the routine count, falling from 1 to 0, shows
    // the end. It covers the whole runtime, so another routine in this Sim would upset it.
    EXPECT_EQ(sim.runtime().routine_count(), 1u);
    sim.run_for(1.0);
    EXPECT_EQ(text->text(), "LOADING...");
    EXPECT_EQ(sim.runtime().routine_count(), 0u);
}
