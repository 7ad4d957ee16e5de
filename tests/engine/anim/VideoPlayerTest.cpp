/*
 * Plays a 3 s video in a simulated runtime and checks its position, its end event and its reaction
 * to pause, stop and a standing game clock.
 */
#include <gtest/gtest.h>

#include "engine/anim/VideoPlayer.hpp"
#include "engine/core/Time.hpp"
#include "engine/testing/Sim.hpp"

using namespace engine;

namespace {
// Everything is set while the object is inactive, because activating it starts playback. The
// handler writes to the caller's counter, which must therefore outlive the playback.
VideoPlayer* intro(engine::testing::Sim& sim, bool looping, int& ends) {
    GameObject* go = sim.object("IntroVideo");
    go->set_active(false);
    auto* v = go->add_component<VideoPlayer>();
    v->url = "intro.mp4";
    v->clip_length = 3.0;
    v->is_looping = looping;
    v->loop_point_reached.subscribe([&ends](VideoPlayer&) { ++ends; });
    go->set_active(true);
    return v;
}
}  // namespace

TEST(Video, ReportsItsEndOnceAndStops) {
    engine::testing::Sim sim;
    int ends = 0;
    VideoPlayer* v = intro(sim, false, ends);
    EXPECT_TRUE(v->is_playing());
    sim.run_for(2.9);
    EXPECT_EQ(ends, 0);
    EXPECT_NEAR(v->time(), 2.9, 1e-6);
    sim.run_for(0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(v->is_playing());
    sim.run_for(3);
    EXPECT_EQ(ends, 1);
}

// Seven seconds pass the 3 s end twice, at 3 and 6 s, and leave 7 - 6 = 1 s in the third round.
TEST(Video, ALoopingVideoReportsEveryLoopAndPlaysOn) {
    engine::testing::Sim sim;
    int ends = 0;
    VideoPlayer* v = intro(sim, true, ends);
    sim.run_for(7);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(v->is_playing());
    EXPECT_NEAR(v->time(), 1, 1e-6);
}

TEST(Video, RunsOnRealTimeAndStopGoesBackToTheStart) {
    engine::testing::Sim sim;
    int ends = 0;
    VideoPlayer* v = intro(sim, false, ends);
    // With the game clock at 0 the position still advances, so what holds it later is pause()
    // alone.
    time::set_time_scale(0);
    sim.run_for(1);
    EXPECT_NEAR(v->time(), 1, 1e-6);
    v->pause();
    sim.run_for(1);
    EXPECT_NEAR(v->time(), 1, 1e-6);
    EXPECT_TRUE(v->is_paused());
    v->stop();
    EXPECT_EQ(v->time(), 0);
    EXPECT_FALSE(v->is_playing());
}
