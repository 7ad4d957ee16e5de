/*
 * Checks how routines wait, nest, follow one another and stop, and how named scheduled calls
 * differ from them. Waiter supplies routines that leave their progress in plain fields, which a
 * test reads after advancing a Sim by frames or seconds. A routine belongs to the behaviour that
 * starts it and ends when that behaviour's object is deactivated, while scheduled calls run on
 * until they are cancelled or the object is destroyed. The frame counts rest on the Sim's default
 * rate, 60 frames to a second of game time.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/testing/Sim.hpp"

using engine::testing::Sim;

namespace {

struct Waiter : engine::Behaviour {
    // Stays at -1 until a wait has ended, which no real frame number can be mistaken for.
    long long resumed_frame = -1;
    int steps = 0;
    bool finished = false;

    engine::Routine Seconds(double s) {
        co_await engine::wait_seconds(s);
        resumed_frame = engine::time::frame_count();
        finished = true;
    }
    engine::Routine Realtime(double s) {
        co_await engine::wait_realtime(s);
        resumed_frame = engine::time::frame_count();
        finished = true;
    }
    engine::Routine Counter() {
        // Never returns by itself, so steps counts the resumptions plus one for the part run at
        // the start.
        for (;;) {
            ++steps;
            co_await engine::next_frame();
        }
    }
    engine::Routine Inner() {
        co_await engine::wait_seconds(0.5);
        ++steps;
    }
    engine::Routine Outer() {
        co_await Inner();
        co_await Inner();
        finished = true;
    }
};

}  // namespace

TEST(Routines, RunAtOnceUpToTheirFirstWait) {
    Sim sim;
    auto* w = sim.add<Waiter>();
    w->start_routine(w->Counter());
    // The body has run up to its first wait inside start_routine, before a single frame. Three
    // frames then bring the count to 1 + 3 = 4.
    EXPECT_EQ(w->steps, 1);
    sim.frames(3);
    EXPECT_EQ(w->steps, 4);
}

TEST(Routines, WaitSecondsResumesInTheSixtiethFrameAfterItBegan) {
    Sim sim;
    auto* w = sim.add<Waiter>();
    sim.step();
    // Taken in the same frame as the start, so the difference to resumed_frame is the length of
    // the wait in frames.
    long long begun = engine::time::frame_count();
    w->start_routine(w->Seconds(1.0));
    // Frame 59 must still be too early and frame 60 exactly right, so a wait that is off by one
    // frame either way fails.
    sim.frames(59);
    EXPECT_FALSE(w->finished);
    sim.step();
    EXPECT_TRUE(w->finished);
    EXPECT_EQ(w->resumed_frame, begun + 60);
}

TEST(Routines, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeRunsOn) {
    Sim sim;
    auto* game = sim.add<Waiter>("game");
    auto* real = sim.add<Waiter>("real");
    game->start_routine(game->Seconds(1.0));
    real->start_routine(real->Realtime(1.0));
    engine::time::set_time_scale(0);
    // run_for goes on advancing frames with game time at a standstill. Five seconds is ample for
    // the real wait, and the game wait has not moved at all.
    sim.run_for(5.0);
    EXPECT_FALSE(game->finished);
    EXPECT_TRUE(real->finished);
    engine::time::set_time_scale(1);
    // The game routine still has its full second to go, since no game time passed while the scale
    // was 0.
    sim.run_for(1.0);
    EXPECT_TRUE(game->finished);
}

TEST(Routines, StopWhenTheObjectIsDeactivatedButNotWhenTheBehaviourIsDisabled) {
    Sim sim;
    auto* w = sim.add<Waiter>();
    auto handle = w->start_routine(w->Counter());
    w->set_enabled(false);
    sim.frames(2);
    // One step at the start and one for each of the two frames: a disabled behaviour's routine
    // keeps running.
    EXPECT_EQ(w->steps, 3);
    EXPECT_TRUE(handle.running());
    w->game_object()->set_active(false);
    EXPECT_FALSE(handle.running());
    // Activating the object again does not revive the routine; the count stays at 3 until someone
    // starts a new one.
    w->game_object()->set_active(true);
    sim.frames(2);
    EXPECT_EQ(w->steps, 3);
}

TEST(Routines, StartingOnAnInactiveObjectLogsAnErrorAndDoesNothing) {
    Sim sim;
    auto* w = sim.add<Waiter>("Sleeper");
    w->game_object()->set_active(false);
    auto handle = w->start_routine(w->Counter());
    EXPECT_FALSE(handle.running());
    // Zero, not one: the body is not entered at all, not even up to its first wait.
    EXPECT_EQ(w->steps, 0);
    EXPECT_TRUE(sim.logged("Coroutine couldn't be started because the game object 'Sleeper' is inactive!"));
}

TEST(Routines, AwaitingARoutineRunsItInsideAndResumesAtItsEnd) {
    Sim sim;
    auto* w = sim.add<Waiter>();
    auto handle = w->start_routine(w->Outer());
    // Ends the first Inner. Outer goes straight on into the second one, which therefore ends at
    // 1.0 seconds in total.
    sim.run_for(0.5);
    EXPECT_EQ(w->steps, 1);
    EXPECT_FALSE(w->finished);
    sim.run_for(0.5);
    EXPECT_EQ(w->steps, 2);
    EXPECT_TRUE(w->finished);
    EXPECT_FALSE(handle.running());
}

TEST(Routines, ConditionsEndOfFrameAndFixedSteps) {
    Sim sim;
    struct Conditional : engine::Behaviour {
        bool flag = false;
        std::vector<std::string> seen;
        engine::Routine Body() {
            // The condition reads the behaviour's field each time it is tested, so the test can
            // release the routine by setting flag from outside.
            co_await engine::wait_until([this] { return flag; });
            seen.push_back("until");
            co_await engine::end_of_frame();
            seen.push_back("end");
            co_await engine::next_fixed_step();
            seen.push_back(engine::time::in_fixed_step() ? "fixed" : "not-fixed");
        }
    };
    auto* c = sim.add<Conditional>();
    c->start_routine(c->Body());
    sim.frames(3);
    EXPECT_TRUE(c->seen.empty());
    c->flag = true;
    sim.step();
    // One frame is enough for both: the condition is tested early enough to reach the end of that
    // same frame.
    EXPECT_EQ(c->seen, (std::vector<std::string>{"until", "end"}));
    sim.step();
    EXPECT_EQ(c->seen.back(), "fixed");
}

TEST(Routines, AnotherRoutineCanBeAwaitedThroughItsHandle) {
    Sim sim;
    auto* w = sim.add<Waiter>();
    struct Follower : engine::Behaviour {
        bool done = false;
        engine::Routine After(engine::RoutineHandle h) {
            co_await h;
            done = true;
        }
    };
    auto* f = sim.add<Follower>();
    auto h = w->start_routine(w->Seconds(0.5));
    f->start_routine(f->After(h));
    // The followed routine ends at 0.5 seconds: 0.45 falls short of that, and 0.45 + 0.1 = 0.55 is
    // past it.
    sim.run_for(0.45);
    EXPECT_FALSE(f->done);
    sim.run_for(0.1);
    EXPECT_TRUE(f->done);
}

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    Sim sim;
    struct SelfStop : engine::Behaviour {
        int after = 0;
        engine::Routine Body() {
            co_await engine::next_frame();
            game_object()->set_active(false);
            ++after;  // runs on to the next wait, then the routine is gone
            co_await engine::next_frame();
            ++after;
        }
    };
    auto* s = sim.add<SelfStop>();
    auto h = s->start_routine(s->Body());
    sim.frames(3);
    // Only the first increment runs. The object stays inactive, and the wait after that increment
    // is never resumed.
    EXPECT_EQ(s->after, 1);
    EXPECT_FALSE(h.running());
}

TEST(ScheduledCalls, SurviveDeactivationAndDisablingAndEndWithDestruction) {
    Sim sim;
    struct Ticker : engine::Behaviour {};
    auto* t = sim.add<Ticker>();
    int once = 0, repeats = 0;
    t->invoke("Once", 1.0, [&] { ++once; });
    t->invoke_repeating("Tick", 0.5, 0.5, [&] { ++repeats; });
    EXPECT_TRUE(t->is_invoking("Tick"));
    t->set_enabled(false);
    t->game_object()->set_active(false);
    // In two seconds "Once" fires at 1.0, and "Tick" at 0.5, 1.0, 1.5 and 2.0, which makes four.
    sim.run_for(2.0);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 4);
    EXPECT_FALSE(t->is_invoking("Once"));
    t->cancel_invoke("Tick");
    sim.run_for(1.0);
    EXPECT_EQ(repeats, 4);
    t->invoke_repeating("Tick", 0.5, 0.5, [&] { ++repeats; });
    // The object goes at the end of the next frame, well before the new "Tick" would first fire at
    // 0.5 seconds.
    engine::destroy(t->game_object());
    sim.run_for(2.0);
    EXPECT_EQ(repeats, 4);
}
