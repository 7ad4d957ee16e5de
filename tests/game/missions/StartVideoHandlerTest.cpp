/*
 * Runs the main menu's intro video for new and returning players and checks which screen follows.
 * The stored "PlayedIntro" decides it: it must be set before the handler wakes, which then opens
 * either the menu or the intro. Skipping and watching to the end report different events but lead
 * to the same screens. The video runs on game time, so the simulated clock carries it to its end.
 */
#include <gtest/gtest.h>

#include "engine/anim/VideoPlayer.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/missions/StartVideoHandler.hpp"
#include "tests/game/missions/CutsceneFixture.hpp"

using cutscenetest::CutsceneScene;
namespace prefs = engine::prefs;

namespace {

// The main menu's intro: the handler, the menu and dialog it switches, and the video under the
// cutscene parent.
struct Intro : CutsceneScene {
    StartVideoHandler* handler = nullptr;
    engine::VideoPlayer* video = nullptr;

    explicit Intro(bool playedIntro) {
        if (playedIntro) prefs::set_int("PlayedIntro", 1);
        auto* root = sim.object("StartVideoHandler");
        // Kept inactive while the fields are filled in, so the handler first wakes with its panels
        // and video in place.
        root->set_active(false);
        handler = root->add_component<StartVideoHandler>();
        handler->mainMenu = hidden(root, "mainMenu");
        handler->dialogPanel = hidden(root, "dialogPanel");
        handler->panelCamera = hidden(root, "panelCamera");
        handler->loadingPanel = hidden(root, "loadingPanel");
        handler->cutsceneParent = root->create_child("cutsceneParent");
        auto* player = handler->cutsceneParent->create_child("StartVideoPlayer");
        video = player->add_component<engine::VideoPlayer>();
        // Two seconds of video: tests stop at 1 s to be in the middle and run past 2 s to reach
        // the end.
        video->clip_length = 2;
        video->time_update_mode = engine::VideoTimeUpdateMode::GameTime;
        handler->StartVideoPlayer = player;
        // Time is stopped before the handler wakes, so a scale of 1 afterwards proves that the
        // handler set it running.
        engine::time::set_time_scale(0);
        root->set_active(true);
        sim.frames(1);
    }

    // The intro shown (again).
    void ShowIntro() {
        // For a new player the intro is already showing. Switching its parent off first makes the
        // call a fresh viewing in either case.
        handler->cutsceneParent->set_active(false);
        handler->ShowIntro();
    }
};

}  // namespace

// A returning player starts on the main menu; a new one (no "PlayedIntro") on the playing intro in
// its place. Time runs either way.
TEST(StartVideoHandler, StartsOnTheMenuForAReturningPlayerAndOnTheIntroForANewOne) {
    for (bool playedIntro : {true, false}) {
        SCOPED_TRACE(playedIntro ? "a later run" : "a first run");
        Intro s(playedIntro);
        EXPECT_EQ(s.handler->mainMenu->active_self(), playedIntro);
        EXPECT_EQ(s.handler->cutsceneParent->active_self(), !playedIntro);
        EXPECT_EQ(s.video->is_playing(), !playedIntro);
        EXPECT_FALSE(s.handler->dialogPanel->active_self());
        EXPECT_EQ(engine::time::time_scale(), 1.0f);
    }
}

// How the intro ends picks only the event; who is playing picks the screen. A new player gets the
// dialog and its camera, a returning one the menu, and the four cases cover both choices.
TEST(StartVideoHandler, LeavingTheIntroLeadsANewPlayerToTheDialogAndAReturningOneToTheMenu) {
    struct Case {
        bool playedIntro;
        bool skip;  // the skip button, else the video plays to its end
        const char* event;
    };
    for (const Case& c : {Case{false, true, "VID_SKIP"}, Case{true, true, "VID_SKIP"},
                          Case{false, false, "VID_FINISH"}, Case{true, false, "VID_FINISH"}}) {
        SCOPED_TRACE(std::string(c.event) + (c.playedIntro ? " on a later run" : " on a first run"));
        Intro s(c.playedIntro);
        s.ShowIntro();
        // Halfway through the two seconds. Without a skip another 1.1 s brings the clock to 2.1,
        // just past the end.
        s.sim.run_for(1);
        EXPECT_TRUE(s.video->is_playing());
        if (c.skip)
            s.handler->StopCutscene();
        else
            s.sim.run_for(1.1);
        EXPECT_EQ(CutsceneScene::events(), std::vector<std::string>{c.event});
        EXPECT_FALSE(s.handler->cutsceneParent->active_self());
        EXPECT_EQ(s.handler->mainMenu->active_self(), c.playedIntro);
        EXPECT_EQ(s.handler->dialogPanel->active_self(), !c.playedIntro);
        EXPECT_EQ(s.handler->panelCamera->active_self(), !c.playedIntro);
    }
}

// Two viewings must give two reports. If each showing added another subscription to the same
// video, the second ending would be reported more than once.
TEST(StartVideoHandler, AWatchedIntroEndsOnceEvenWhenShownAgain) {
    Intro s(false);
    s.ShowIntro();
    s.sim.run_for(2.1);
    s.ShowIntro();
    s.sim.run_for(2.1);
    EXPECT_EQ(CutsceneScene::events(), (std::vector<std::string>{"VID_FINISH", "VID_FINISH"}))
        << "one report per viewing, not one per subscription";
}

// Disabling the handler takes it off the video only if "PlayedIntro" is set. Without it the
// handler still hears the video and reports this viewing and the next.
TEST(StartVideoHandler, ATornDownHandlerStopsHearingTheVideoOnlyOnceTheIntroWasPlayed) {
    struct Case {
        bool playedIntro;
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{true, {}}, Case{false, {"VID_FINISH"}}}) {
        SCOPED_TRACE(c.playedIntro ? "played" : "not played");
        Intro s(c.playedIntro);
        s.ShowIntro();
        s.sim.run_for(1);
        s.handler->set_enabled(false);
        s.sim.run_for(1.1);
        EXPECT_EQ(CutsceneScene::events(), c.events);
        // The parent is switched by hand to replay the video without going through the disabled
        // handler.
        s.handler->cutsceneParent->set_active(false);
        s.handler->cutsceneParent->set_active(true);
        s.sim.run_for(2.1);
        // Twice the expected list: 0 stays 0 for the played case, and 1 becomes 2 for the other.
        EXPECT_EQ(CutsceneScene::events().size(), c.events.size() * 2) << "a second viewing";
    }
}

TEST(StartVideoHandler, PlaySpaceshipModeShowsTheLoadingPanelAndLoadsTheSpaceCombatScene) {
    Intro s(false);
    s.handler->PlaySpaceshipMode();
    EXPECT_TRUE(s.handler->loadingPanel->active_self());
    EXPECT_TRUE(s.handler->panelCamera->active_self());
    // Loading completes over the following frames, so the active scene is read only after them.
    s.sim.frames(3);
    ASSERT_NE(engine::scenes::active(), nullptr);
    EXPECT_EQ(engine::scenes::active()->name(), "SpaceCombat");
}
