/*
 * Checks the tween library by stepping a Sim and comparing values at exact frame counts: after 30
 * frames a linear one-second tween must be half way. Factory calls such as move, fade or text
 * return a handle, which chained calls configure before the next frame runs the tween; the same
 * handle later pauses, restarts or kills it. Tests also reach running tweens by id or target,
 * through callbacks, and by awaiting them in a routine. The ease curves are checked first, on
 * their own, since later expectations are built on them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;
namespace tween = engine::tween;
using tween::Ease;
using tween::LoopType;

namespace {

// At 60 frames a second a tween made before a frame has run k/60 s after k frames.
struct TweenTest : ::testing::Test {
    Sim sim;
    engine::Transform* box = sim.object("Box")->transform();
};

bool all_digits(const std::string& s) {
    // No digits at all counts as a failure, so a label that went blank is caught.
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

TEST(Ease, EveryEaseRunsFromZeroToOneAndTheNamedOnesHaveTheirShape) {
    // Walks the enumerators by number, so it relies on InOutBounce being the last; one added after
    // it would go unchecked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(tween::evaluate(static_cast<Ease>(e), 0), 0);
        EXPECT_FLOAT_EQ(tween::evaluate(static_cast<Ease>(e), 1), 1);
    }
    // Values at half time follow from the curves: InQuad is 0.5 squared, 0.25; OutQuad mirrors it,
    // 1 - 0.25 = 0.75; InSine is 1 - cos 45 degrees, about 0.293.
    struct Mid {
        Ease ease;
        float at_half;
    } mids[] = {{Ease::Linear, 0.5f},
                {Ease::InSine, 1 - std::sqrt(0.5f)},
                {Ease::OutSine, std::sqrt(0.5f)},
                {Ease::InOutSine, 0.5f},
                {Ease::InQuad, 0.25f},
                {Ease::OutQuad, 0.75f},
                {Ease::InOutQuad, 0.5f},
                {Ease::InCubic, 0.125f},
                {Ease::OutCubic, 0.875f},
                {Ease::InOutCubic, 0.5f},
                {Ease::OutBounce, 0.765625f}};
    for (const auto& m : mids) EXPECT_NEAR(tween::evaluate(m.ease, 0.5f), m.at_half, 1e-5) << int(m.ease);
    float highest = 0, bounce_highest = 0;
    // An overshoot lies between the ends, so the curve is sampled at 101 points to find its peak.
    for (int i = 0; i <= 100; ++i) {
        highest = std::max(highest, tween::evaluate(Ease::OutBack, i / 100.0f));
        bounce_highest = std::max(bounce_highest, tween::evaluate(Ease::OutBounce, i / 100.0f));
    }
    EXPECT_GT(highest, 1.05f) << "OutBack overshoots";
    EXPECT_LE(bounce_highest, 1.0f) << "OutBounce never passes the end";
}

TEST_F(TweenTest, AMoveIsAtTheEasedMidpointHalfWayAndAtItsEndAtItsDuration) {
    const Ease eases[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutSine, Ease::OutCubic};
    for (Ease e : eases) {
        SCOPED_TRACE(int(e));
        box->set_position({0, 0, 0});
        int completed = 0;
        tween::Tween t = tween::move(box, {10, 0, 0}, 1.0f).set_ease(e).on_complete([&] { ++completed; });
        sim.frames(30);
        EXPECT_NEAR(box->position().x, 10 * tween::evaluate(e, 0.5f), 1e-3);
        // Frame 59 of 60: still short of the end for every ease in the list, so the next frame
        // alone must finish the move.
        sim.frames(29);
        EXPECT_LT(box->position().x, 10.0f);
        EXPECT_TRUE(t.is_active());
        sim.frames(1);
        EXPECT_FLOAT_EQ(box->position().x, 10);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.is_active()) << "killed when complete";
        sim.frames(5);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, ATweenMadeDuringAFrameBeginsWithTheNextOne) {
    struct Starter : engine::Behaviour {
        bool made = false;
        void update() override {
            if (!made) tween::local_move(transform(), {6, 0, 0}, 0.1f).set_ease(Ease::Linear);
            made = true;
        }
    };
    auto* s = sim.add<Starter>("Starter");
    // The first step only makes the tween. It lasts 0.1 s, six frames, so the second step moves it
    // a sixth of 6, to 1, and five more finish it.
    sim.step();
    EXPECT_FLOAT_EQ(s->transform()->local_position().x, 0);
    sim.step();
    EXPECT_NEAR(s->transform()->local_position().x, 1, 1e-4);
    sim.frames(5);
    EXPECT_FLOAT_EQ(s->transform()->local_position().x, 6);
}

TEST_F(TweenTest, LoopsRestartComeBackOrGoOnAndEndlessOnesNeverComplete) {
    // Where a move of four units ends: Restart repeats 0 to 4; Yoyo comes back on even loops, so 2
    // end at 0 and 3 at 4; Incremental adds up, 3 x 4 = 12.
    struct Case {
        LoopType type;
        int loops;
        float at_end;
    } cases[] = {{LoopType::Restart, 2, 4},
                 {LoopType::Yoyo, 2, 0},
                 {LoopType::Yoyo, 3, 4},
                 {LoopType::Incremental, 3, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type) * 10 + c.loops);
        box->set_local_position({0, 0, 0});
        int steps = 0;
        tween::local_move(box, {4, 0, 0}, 0.5f)
            .set_ease(Ease::Linear)
            .set_loops(c.loops, c.type)
            .on_step_complete([&] { ++steps; });
        sim.frames(45);  // 1.5 loops
        // This is the middle of the second loop: Restart and Yoyo are both at 2, one on the way
        // out and one on the way back, and Incremental is at 4 + 2 = 6.
        float mid = box->local_position().x;
        EXPECT_NEAR(mid, c.type == LoopType::Yoyo ? 2 : c.type == LoopType::Incremental ? 6 : 2, 1e-3);
        sim.run_for(1.0);
        EXPECT_FLOAT_EQ(box->local_position().x, c.at_end);
        EXPECT_EQ(steps, c.loops);
    }
    box->set_local_position({0, 0, 0});
    tween::Tween endless = tween::local_move(box, {4, 0, 0}, 0.5f).set_loops(-1, LoopType::Yoyo);
    sim.run_for(30);
    EXPECT_TRUE(endless.is_playing());
    EXPECT_GE(endless.completed_loops(), 59);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheTimeScaleIsZeroAndGameTimeOnesWait) {
    Sim& s = sim;
    engine::Transform* other = s.object("Other")->transform();
    tween::move(box, {1, 0, 0}, 0.5f).set_update(true);
    tween::move(other, {1, 0, 0}, 0.5f);
    engine::time::set_time_scale(0);
    s.frames(30);
    EXPECT_FLOAT_EQ(box->position().x, 1);
    EXPECT_FLOAT_EQ(other->position().x, 0);
    EXPECT_TRUE(tween::is_tweening(other));
    engine::time::set_time_scale(1);
    s.frames(30);
    EXPECT_FLOAT_EQ(other->position().x, 1);
}

TEST_F(TweenTest, KillByIdOrTargetStopsJustThoseAndCompletingRunsTheCompletion) {
    engine::Transform* other = sim.object("Other")->transform();
    auto* label = sim.add<engine::ui::Text>("Label");
    std::vector<std::string> done;
    tween::Tween a =
        tween::move(box, {10, 0, 0}, 1).set_id("slide").on_complete([&] { done.push_back("a"); });
    tween::Tween b = tween::move(other, {10, 0, 0}, 1).set_id(7).on_complete([&] { done.push_back("b"); });
    tween::Tween c = tween::fade(label, 0, 1).on_complete([&] { done.push_back("c"); });
    sim.frames(30);
    float a_at = box->position().x;

    // A plain kill freezes the value and skips on_complete, while complete=true jumps to the end
    // and runs it; hence only b in the list.
    EXPECT_EQ(tween::kill("slide"), 1u);
    EXPECT_EQ(tween::kill(7, /*complete=*/true), 1u);
    EXPECT_EQ(tween::kill(label), 1u);
    EXPECT_EQ(tween::kill("nothing"), 0u);
    sim.frames(60);
    EXPECT_FLOAT_EQ(box->position().x, a_at) << "stopped where it was";
    EXPECT_FLOAT_EQ(other->position().x, 10) << "sent to its end";
    EXPECT_EQ(done, std::vector<std::string>{"b"});
    EXPECT_EQ(tween::active_count(), 0u);
    // Handles of ended tweens are safe to use.
    a.set_ease(Ease::InQuad).play().restart().kill();
    EXPECT_FALSE(a.is_active());
    EXPECT_TRUE(a.is_done());
}

TEST_F(TweenTest, ATweenOfADestroyedObjectStopsWithoutAWord) {
    GameObject* doomed = sim.object("Doomed");
    auto* fill = doomed->add_component<engine::ui::Image>();
    bool completed = false, killed = false;
    tween::Tween move = tween::move(doomed->transform(), {5, 5, 5}, 1).on_complete([&] { completed = true; });
    tween::Tween amount = tween::fill_amount(fill, 0, 1).on_kill([&] { killed = true; });
    float seen = -1;
    // A value tween only calls a function and has no object of its own, so set_target ties its
    // life to the image.
    tween::value(0.0f, 1.0f, 1, [&](float v) { seen = v; }).set_target(fill);
    sim.frames(10);
    engine::destroy(doomed);
    sim.frames(120);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(killed);
    EXPECT_FALSE(move.is_active());
    EXPECT_FALSE(amount.is_active());
    EXPECT_LT(seen, 0.5f) << "a linked value tween stops with its target";
    EXPECT_EQ(tween::active_count(), 0u);
    EXPECT_FALSE(tween::is_tweening(fill));
    move.complete();
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ShakesAndPunchesWanderAndComeBackToWhereTheyStarted) {
    engine::random::seed(11);
    box->set_local_position({3, 4, 5});
    box->set_local_euler_angles({0, 90, 0});
    const engine::Quat start_rotation = box->local_rotation();
    float farthest = 0, most_turned = 0, most_scaled = 0;
    tween::shake_position(box, 1, 2.0f, 10, 90);
    tween::shake_rotation(box, 1, Vec3(0, 0, 20), 50, 20);
    tween::shake_scale(box, 1, Vec3(0.1f, 0.1f, 0), 5, 0, false);
    // 59 frames watch the motion; the 60th, stepped on its own below, must put the starting values
    // back.
    for (int i = 0; i < 59; ++i) {
        sim.step();
        farthest = std::max(farthest, engine::distance(box->local_position(), {3, 4, 5}));
        most_turned = std::max(most_turned, engine::angle(box->local_rotation(), start_rotation));
        most_scaled = std::max(most_scaled, engine::distance(box->local_scale(), {1, 1, 1}));
    }
    EXPECT_GT(farthest, 0.5f);
    // A strength of 2 on three axes at once reaches at most 2 x sqrt(3), about 3.46, plus a little
    // for rounding.
    EXPECT_LE(farthest, 2 * std::sqrt(3.0f) + 1e-3f);
    EXPECT_GT(most_turned, 5.0f);
    EXPECT_GT(most_scaled, 0.05f);
    sim.step();
    EXPECT_EQ(box->local_position(), Vec3(3, 4, 5));
    EXPECT_LT(engine::angle(box->local_rotation(), start_rotation), 1e-3f);
    EXPECT_EQ(box->local_scale(), Vec3(1, 1, 1));

    // A widget shakes through its anchored position, which places it on the screen.
    auto* panel = sim.add<engine::ui::RectTransform>("Panel");
    panel->set_anchored_position({200, 540});
    float widest = 0;
    tween::shake_anchor_pos(panel, 1, 10, 5, 0, true, false);
    for (int i = 0; i < 59; ++i) {
        sim.step();
        engine::Vec2 p = panel->anchored_position();
        EXPECT_EQ(p, glm::round(p)) << "snapped to whole units";
        widest = std::max(widest, glm::length(p - engine::Vec2{200, 540}));
    }
    EXPECT_GT(widest, 5.0f);
    // 10 units on two axes give at most about 14.1; the extra 1 covers snapping to whole units,
    // which shifts each axis by up to 0.5.
    EXPECT_LE(widest, 10 * std::sqrt(2.0f) + 1);
    sim.step();
    EXPECT_EQ(panel->anchored_position(), engine::Vec2(200, 540));

    tween::punch_scale(box, Vec3(0.5f), 0.5f, 8, 0.5f);
    sim.frames(5);
    EXPECT_GT(box->local_scale().x, 1.1f);
    sim.frames(25);
    EXPECT_EQ(box->local_scale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, NumberAndTextTweensShowTheFinalNumberAndScrambledDigitsOnTheWay) {
    auto* counter = sim.add<engine::ui::Text>("Coins");
    auto* scrambled = sim.add<engine::ui::Text>("Gems");
    auto* written = sim.add<engine::ui::Text>("Title");
    counter->set_text("1200");
    scrambled->set_text("1200");
    written->set_text("");
    tween::number(counter, 1200, 700, 1).set_ease(Ease::Linear);
    tween::text(scrambled, "700", 1, true, tween::ScrambleMode::Numerals);
    tween::text(written, "<b>HELLO</b>", 1).set_ease(Ease::Linear);
    for (int i = 0; i < 59; ++i) {
        sim.step();
        ASSERT_TRUE(all_digits(scrambled->text())) << scrambled->text();
        // Scrambled text already has the length of its target, three digits, although it starts
        // from the four of 1200.
        ASSERT_EQ(scrambled->text().size(), 3u);
    }
    EXPECT_NE(counter->text(), "700");
    sim.frames(1);
    EXPECT_EQ(counter->text(), "700");
    EXPECT_EQ(scrambled->text(), "700");
    EXPECT_EQ(written->text(), "<b>HELLO</b>");

    counter->set_text("0");
    tween::number(counter, 0, 250, 0.5f, /*scramble_digits=*/true).set_ease(Ease::Linear);
    sim.frames(15);
    EXPECT_EQ(counter->text().size(), 3u) << "as many digits as the count has reached (125)";
    sim.frames(15);
    EXPECT_EQ(counter->text(), "250");

    written->set_text("");
    tween::text(written, "<b>HELLO</b>", 1).set_ease(Ease::Linear);
    sim.frames(24);  // 2 of 5 letters
    // 24 of 60 frames is 0.4 of the five letters. Tags take no time; if all 12 characters counted,
    // only the H would be out by now.
    EXPECT_EQ(written->text(), "<b>HE");
}

TEST_F(TweenTest, CallbacksMayKillRestartAndStartTweensAndRoutinesMayAwaitThem) {
    struct Waiter : engine::Behaviour {
        std::vector<std::string> log;
        engine::Routine run(engine::Transform* t) {
            log.push_back("start");
            co_await tween::move(t, {1, 0, 0}, 0.5f);
            log.push_back("moved");
        }
    };
    auto* w = sim.add<Waiter>("Waiter");
    w->start_routine(w->run(box));
    int restarts = 0;
    engine::Transform* other = sim.object("Other")->transform();
    tween::Tween again = tween::local_move(other, {0, 2, 0}, 0.25f);
    // Kept alive after completing, so its own callback can restart it. It completes at about 0.25,
    // 0.5 and 0.75 s; the third time a delayed call kills it, at about 1 s, well inside the 1.55 s
    // the test runs.
    again.set_auto_kill(false).on_complete([&] {
        if (++restarts < 3)
            again.restart();
        else
            tween::delayed_call(0.25f, [&] { again.kill(); });
    });
    sim.run_for(0.55);
    EXPECT_EQ(w->log, (std::vector<std::string>{"start", "moved"}));
    sim.run_for(1.0);
    EXPECT_EQ(restarts, 3);
    EXPECT_FALSE(again.is_active());
    EXPECT_FLOAT_EQ(other->local_position().y, 2);
}

TEST_F(TweenTest, PausedTweensHoldAndDelaysWaitBeforeTheStartValuesAreRead) {
    tween::Tween t = tween::move(box, {10, 0, 0}, 1).set_ease(Ease::Linear).set_delay(0.5f);
    sim.frames(15);
    box->set_position({5, 0, 0});  // moved before the delay ran out: the tween starts from here
    sim.frames(15);
    EXPECT_FLOAT_EQ(box->position().x, 5);
    // The delay is used up, so these 30 frames are half the move from 5 to 10, giving 7.5; a start
    // read when the tween was made, at 0, would give 5.
    sim.frames(30);
    EXPECT_NEAR(box->position().x, 7.5f, 1e-3);
    t.pause();
    EXPECT_FALSE(tween::is_tweening(box, /*only_playing=*/true));
    EXPECT_TRUE(tween::is_tweening(box));
    sim.frames(60);
    EXPECT_NEAR(box->position().x, 7.5f, 1e-3);
    t.play();
    sim.frames(30);
    EXPECT_FLOAT_EQ(box->position().x, 10);
}

TEST_F(TweenTest, AListenerOfTheTweenedValueMayKillTheTweenAndStartAnother) {
    // A list that keeps scrolling itself: every position change replaces the running tween.
    auto* list = sim.add<engine::ui::ScrollRect>("List");
    // Set before the listener is added, so nothing runs yet; the change to 0.1 further down starts
    // the chain.
    list->set_vertical_normalized_position(0.2f);
    tween::Tween running;
    int replaced = 0;
    list->on_value_changed.add_listener([&](engine::Vec2 p) {
        // This often kills the very tween whose update is calling the listener, so the library
        // must cope with losing a tween in the middle of its own step.
        running.kill();
        ++replaced;
        float target = p.y < 0.5f ? 1.0f : 0.0f;
        running = tween::vertical_normalized_pos(list, target, 1).set_ease(Ease::Linear);
    });
    list->set_vertical_normalized_position(0.1f);
    // From 0.1 the list closes a sixtieth of its distance to 1 each frame and passes 0.5 after
    // about 35 frames; the rest of the 120 only swings about the middle.
    sim.frames(120);
    // Each frame's tween moves a sixtieth of the way before the next replaces it, and past the middle
    // they turn round, so the list settles about the middle.
    EXPECT_NEAR(list->vertical_normalized_position(), 0.5f, 0.02f);
    EXPECT_GT(replaced, 100);
    EXPECT_EQ(tween::active_count(), 1u) << "each replaced tween is gone";
}

TEST_F(TweenTest, RotationsTakeTheShortWayGoRoundByTheirAxesOrAddUpOverLoops) {
    struct Case {
        const char* name;
        // A function, not a finished tween: made in the table, all three would turn the box at
        // once and start before its rotation is reset.
        std::function<tween::Tween()> make;
        int frames_to_check;
        Vec3 then, at_end;
    };
    const Case cases[] = {
        {"short way",
         [&] {
             return tween::rotate(box, {0, 90, 0}, 1);
         },
         30,
         {0, 45, 0},
         {0, 90, 0}},
        {"beyond a half turn about the own axis",
         [&] {
             // 270 about the own axis is a real three-quarter turn: after 20 of 60 frames it is at
             // 90. The short way would go 90 degrees backwards and be at -30.
             return tween::local_rotate(box, {0, 270, 0}, 1, tween::RotateMode::LocalAxisAdd);
         },
         20,
         {0, 90, 0},
         {0, 270, 0}},
        {"incremental",
         [&] {
             // Each loop adds 60 in half a second, so 45 frames are 1.5 loops, 90 degrees, and
             // three loops end at 180.
             return tween::local_rotate(box, {0, 0, 60}, 0.5f).set_loops(3, LoopType::Incremental);
         },
         45,
         {0, 0, 90},
         {0, 0, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->set_rotation(engine::identity_rotation());
        c.make().set_ease(Ease::Linear);
        sim.frames(c.frames_to_check);
        // The angle between rotations is compared, not Euler numbers, because 270 and -90 degrees
        // describe the same turn.
        EXPECT_LT(engine::angle(box->rotation(), engine::euler(c.then)), 0.01f);
        sim.run_for(2);
        EXPECT_LT(engine::angle(box->rotation(), engine::euler(c.at_end)), 0.01f);
    }
}
