/*
 * Checks how a timeline director plays, ends and drives its tracks, by activating an object in a
 * simulated runtime and running frames. Activation starts playback; from then on frames move the
 * time, apply activation and subtitle tracks, and raise the evaluated and stopped events. The
 * helper builds the cutscene on an inactive object, so a test can change settings and subscribe
 * handlers before anything plays. Probe times are spent as differences from the previous probe,
 * which is why their tables must be in ascending order.
 */
#include <gtest/gtest.h>

#include "engine/anim/PlayableDirector.hpp"
#include "engine/core/Template.hpp"
#include "engine/testing/Sim.hpp"

using namespace engine;

namespace {

// Bundles the object, its director and a counter. The counter stays at 0 until a handler is
// subscribed that raises it.
struct Cutscene {
    GameObject* go;
    PlayableDirector* director;
    int stops = 0;
};

// A 2 s cutscene on an inactive object: activating the object plays it.
Cutscene cutscene(engine::testing::Sim& sim, DirectorWrapMode wrap = DirectorWrapMode::None) {
    Cutscene c;
    c.go = sim.object("Cutscene");
    // Must come before the director is added and configured. On an active object the director
    // could start before its wrap mode and duration are set.
    c.go->set_active(false);
    c.director = c.go->add_component<PlayableDirector>();
    c.director->extrapolation_mode = wrap;
    c.director->asset_duration = 2.0;
    return c;
}

// The handler keeps a reference to c, so it has to be given the caller's own variable, after
// cutscene() has returned it. That variable must stay in place as long as stops can be reported.
void count_stops(Cutscene& c) {
    c.director->stopped.subscribe([&c](PlayableDirector&) { ++c.stops; });
}

}  // namespace

// Walks through one whole showing: 1.9 s leaves the 2 s timeline playing, and 0.1 s more reaches
// the end, which raises the event and changes the state to Paused. A further second must not
// report the end again.
TEST(Timeline, PlaysWhenItsObjectIsActivatedAndReportsTheStopAtItsEnd) {
    engine::testing::Sim sim;
    Cutscene c = cutscene(sim);
    count_stops(c);
    sim.frames(3);
    EXPECT_EQ(c.director->state(), PlayState::Paused);

    c.go->set_active(true);
    EXPECT_EQ(c.director->state(), PlayState::Playing);
    sim.run_for(1.9);
    EXPECT_NEAR(c.director->time(), 1.9, 1e-6);
    EXPECT_EQ(c.stops, 0);
    sim.run_for(0.1);
    EXPECT_EQ(c.stops, 1);
    EXPECT_EQ(c.director->state(), PlayState::Paused);
    sim.run_for(1);
    EXPECT_EQ(c.stops, 1);
}

// No frame runs between stop() and the checks, so the event has to be raised inside the call. A
// second stop() finds nothing playing and stays silent.
TEST(Timeline, StopReportsTheStopAtOnceAndOnlyWhilePlaying) {
    engine::testing::Sim sim;
    Cutscene c = cutscene(sim);
    count_stops(c);
    c.director->stop();
    EXPECT_EQ(c.stops, 0) << "nothing to stop before it plays";
    c.go->set_active(true);
    sim.run_for(0.5);
    // Moving the time back does not end playback, so the stop() after it still counts as one.
    c.director->set_time(0);
    c.director->stop();
    EXPECT_EQ(c.stops, 1);
    EXPECT_EQ(c.director->time(), 0);
    c.director->stop();
    EXPECT_EQ(c.stops, 1);
}

TEST(Timeline, AHandlerThatSwitchesTheTimelineOffHearsTheStopOnce) {
    engine::testing::Sim sim;
    Cutscene c = cutscene(sim);
    c.director->stopped.subscribe([&c](PlayableDirector& d) {
        ++c.stops;
        // Deactivating the object from inside the handler switches the director off while it is
        // still reporting its end. That must not raise the event a second time.
        d.game_object()->set_active(false);
    });
    c.go->set_active(true);
    sim.run_for(2.5);
    EXPECT_EQ(c.stops, 1);
    EXPECT_FALSE(c.go->active_self());

    c.go->set_active(true);  // a second showing starts from the beginning
    EXPECT_EQ(c.director->time(), 0);
    EXPECT_EQ(c.director->state(), PlayState::Playing);
}

// Runs both modes 0.5 s past the 2 s end. Hold stays at exactly 2.0, Loop continues at 2.5 - 2.0 =
// 0.5, and since neither counts as finished, both remain Playing without a stop.
TEST(Timeline, HoldStaysOnItsLastFrameAndLoopStartsOver) {
    engine::testing::Sim sim;
    Cutscene hold = cutscene(sim, DirectorWrapMode::Hold);
    Cutscene loop = cutscene(sim, DirectorWrapMode::Loop);
    count_stops(hold);
    count_stops(loop);
    hold.go->set_active(true);
    loop.go->set_active(true);
    sim.run_for(2.5);
    EXPECT_EQ(hold.director->time(), 2.0);
    EXPECT_NEAR(loop.director->time(), 0.5, 1e-6);
    EXPECT_EQ(hold.director->state(), PlayState::Playing);
    EXPECT_EQ(hold.stops + loop.stops, 0);
}

// The second spent paused must not appear in the time: 0.5 s before it and 0.5 s after it add up
// to 1.0.
TEST(Timeline, PauseHoldsTheTimeAndPlayResumes) {
    engine::testing::Sim sim;
    Cutscene c = cutscene(sim);
    c.go->set_active(true);
    sim.run_for(0.5);
    c.director->pause();
    sim.run_for(1);
    EXPECT_NEAR(c.director->time(), 0.5, 1e-6);
    c.director->play();
    sim.run_for(0.5);
    EXPECT_NEAR(c.director->time(), 1.0, 1e-6);
}

TEST(Timeline, AnActivationTrackKeepsItsObjectActiveOnlyInsideItsClips) {
    engine::testing::Sim sim;
    GameObject* prop = sim.object("Spaceship");
    Cutscene c = cutscene(sim);
    c.director->asset_duration = 0;  // the end of the last clip
    // Clips are given as start and end. With the asset duration at 0, the end of the last one, 2.5
    // s, becomes the length of the timeline.
    c.director->add_activation_track(prop).add_clip(0.5, 1.0).add_clip(1.5, 2.5);
    EXPECT_EQ(c.director->duration(), 2.5);

    c.go->set_active(true);
    EXPECT_FALSE(prop->active_self()) << "applied as soon as it plays";
    struct Probe {
        double at;
        bool active;
    };
    double now = 0;
    // Covers the time before the first clip, inside it, the gap between the clips, and inside the
    // second. At 1.2 s the prop is off because the first clip ends at 1.0.
    for (const Probe& p : {Probe{0.4, false}, Probe{0.6, true}, Probe{1.2, false}, Probe{2.0, true}}) {
        sim.run_for(p.at - now);
        now = p.at;
        EXPECT_EQ(prop->active_self(), p.active) << "at " << p.at << " s";
    }
}

// The prop starts inactive and is switched on by its clip, so before and during playback differ.
// Revert must bring back the inactive state from before, while LeaveAsIs keeps the active one set
// by the clip.
TEST(Timeline, AfterPlaybackAnActivationTrackLeavesItsObjectAsItsPostPlaybackStateSays) {
    struct Case {
        ActivationPostPlayback post;
        bool active_after;
    };
    for (const Case& k :
         {Case{ActivationPostPlayback::LeaveAsIs, true}, Case{ActivationPostPlayback::Inactive, false},
          Case{ActivationPostPlayback::Revert, false}, Case{ActivationPostPlayback::Active, true}}) {
        SCOPED_TRACE(static_cast<int>(k.post));
        engine::testing::Sim sim;
        GameObject* prop = sim.object("Prop");
        prop->set_active(false);
        Cutscene c = cutscene(sim);
        c.director->add_activation_track(prop).add_clip(0, 1).post_playback_state = k.post;
        c.go->set_active(true);
        // Stops halfway through the 0 to 1 s clip, while the prop is active. After the clip's end
        // the track would have switched it off already and LeaveAsIs would show nothing.
        sim.run_for(0.5);
        ASSERT_TRUE(prop->active_self());
        c.director->stop();
        EXPECT_EQ(prop->active_self(), k.active_after);
    }
}

TEST(Timeline, ASubtitleClipsWeightRisesOverItsBlendInAndFallsOverItsBlendOut) {
    engine::testing::Sim sim;
    GameObject* text = sim.object("SubtitleText");
    Cutscene c = cutscene(sim);
    auto& track = c.director->add_subtitle_track("Subtitles", text);
    track.add_clip(1.0, 3.0, "Get to the robot!", 0.5, 0.5).add_clip(4.0, 5.0, "Go!");
    c.director->asset_duration = 0;
    c.go->set_active(true);

    struct Probe {
        double at;
        float weight;
        const char* text;
    };
    // The first clip runs from 1 to 3 s with blends of 0.5 s. At 1.25 s the weight is 0.25 / 0.5 =
    // 0.5, and at 2.75 s the 0.25 s left give 0.5 again. The second clip has no blends and is at
    // full weight inside. Outside the clips the text is empty as well.
    const Probe probes[] = {
        {0.5, 0.0f, ""},
        {0.95, 0.0f, ""},
        {1.25, 0.5f, "Get to the robot!"},
        {1.5, 1.0f, "Get to the robot!"},
        {2.75, 0.5f, "Get to the robot!"},
        {3.5, 0.0f, ""},
        {4.5, 1.0f, "Go!"},
    };
    double now = 0;
    for (const Probe& p : probes) {
        sim.run_for(p.at - now);
        now = p.at;
        const SubtitleTrack* t = c.director->subtitle_track("Subtitles");
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->weight, p.weight, 1e-4) << "at " << p.at << " s";
        EXPECT_EQ(t->text, p.text) << "at " << p.at << " s";
    }
    EXPECT_EQ(c.director->subtitle_track("Subtitles")->binding.get(), text);
}

// Activation evaluates once and three frames add three, which makes 4. Paused frames add none, so
// the explicit evaluate() gives the fifth.
TEST(Timeline, EvaluatedIsRaisedEveryFramePlayedAndOnRequest) {
    engine::testing::Sim sim;
    Cutscene c = cutscene(sim);
    int evaluations = 0;
    c.director->evaluated.subscribe([&](PlayableDirector&) { ++evaluations; });
    c.go->set_active(true);  // the first evaluation
    sim.frames(3);
    EXPECT_EQ(evaluations, 4);
    c.director->pause();
    sim.frames(3);
    c.director->evaluate();
    EXPECT_EQ(evaluations, 5);
}

TEST(Timeline, GameTimeTimelinesStandStillWhileTheGameIsPaused) {
    engine::testing::Sim sim;
    Cutscene game = cutscene(sim);
    Cutscene menu = cutscene(sim);
    menu.director->time_update_mode = DirectorUpdateMode::UnscaledGameTime;
    game.go->set_active(true);
    menu.go->set_active(true);
    // Set after both have started, so the pause affects running timelines. From here only the one
    // on unscaled time moves on.
    time::set_time_scale(0);
    sim.run_for(1);
    EXPECT_EQ(game.director->time(), 0);
    EXPECT_NEAR(menu.director->time(), 1, 1e-6);
}

// The track on the template points at the template's child. In the copy that reference must lead
// to the copy's own child, or one showing would switch the props of another.
TEST(Timeline, ACopyOfACutsceneTemplateSwitchesItsOwnProps) {
    engine::testing::Sim sim;
    GameObject* tmpl = templates::create("Cutscene");
    GameObject* prop = tmpl->create_child("Prop");
    auto* d = tmpl->add_component<PlayableDirector>();
    d->add_activation_track(prop).add_clip(1, 2);
    GameObject* copy = instantiate(tmpl);
    GameObject* copied_prop = copy->transform()->find("Prop")->game_object();
    EXPECT_EQ(copy->get_component<PlayableDirector>()->activation_tracks[0].target.get(), copied_prop);
    // The clip starts at 1 s, so the copied prop is switched off as soon as the copy begins to
    // play, before a frame has run.
    EXPECT_FALSE(copied_prop->active_self());
    sim.run_for(1.5);
    EXPECT_TRUE(copied_prop->active_self());
    EXPECT_TRUE(prop->active_self()) << "the template is untouched";
}
