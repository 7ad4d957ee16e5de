/*
 * Drives tween sets frame by frame in a Sim and checks where objects stand after a known number of
 * frames, at 60 a second. A set turns its list of descriptions into tweens when it is enabled, so
 * each test fills the list and then disables and enables the component. From there tweens are
 * addressed by id through restart, play, pause and tween, or start by themselves if marked
 * autoplay.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenSet.hpp"
#include "engine/ui/Canvas.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;
namespace tween = engine::tween;
using tween::TweenDescription;
using tween::TweenType;

namespace {

TweenDescription description(const std::string& id, TweenType type, float duration, Vec3 end, bool autoplay) {
    TweenDescription d;
    d.id = id;
    d.type = type;
    d.duration = duration;
    d.end_vector = end;
    d.autoplay = autoplay;
    // Linear easing makes the expected values plain fractions: half the time is half the way.
    d.ease = tween::Ease::Linear;
    return d;
}

}  // namespace

TEST(TweenSet, TweensAreAddressedByIdAndARestartBeginsAgainFromTheStart) {
    Sim sim;
    engine::random::seed(5);
    GameObject* building = sim.object("Building");
    building->transform()->set_position({10, 0, 10});
    auto* set = building->add_component<tween::TweenSet>();
    set->tweens = {description("hit", TweenType::ShakePosition, 0.5f, Vec3(1, 0, 1), false),
                   description("destroyed", TweenType::LocalMove, 1, Vec3(10, -5, 10), false)};
    // Made when enabled; neither plays by itself.
    set->set_enabled(false);
    set->set_enabled(true);
    sim.frames(30);
    EXPECT_EQ(building->transform()->position(), Vec3(10, 0, 10));

    EXPECT_EQ(set->restart("hit"), 1u);
    sim.frames(15);
    EXPECT_NE(building->transform()->position(), Vec3(10, 0, 10));
    set->restart("hit");  // a second hit mid-shake starts the shake over
    // 35 frames after the first restart its 30-frame run would be over, but the second is only at
    // frame 20; ten more end it, back at the start.
    sim.frames(20);
    EXPECT_TRUE(set->tween("hit").is_playing()) << "0.5 s after the first hit, the second shake still runs";
    sim.frames(10);
    EXPECT_EQ(building->transform()->position(), Vec3(10, 0, 10));
    EXPECT_TRUE(set->tween("hit").is_active()) << "kept for the next hit";

    set->restart("hit");
    sim.frames(10);
    // Paused off its resting place, the shake must not fight the collapse over the position or
    // pull it back.
    set->pause("hit");
    Vec3 held = building->transform()->position();
    EXPECT_EQ(set->play("destroyed"), 1u);
    sim.frames(60);
    EXPECT_EQ(building->transform()->position(), Vec3(10, -5, 10))
        << "the collapse wins; the paused hit holds";
    EXPECT_NE(held, Vec3(10, 0, 10));
    EXPECT_EQ(set->restart("no such tween"), 0u);

    // Killed from outside, a tween is made again from its description when asked for.
    tween::kill_all();
    // The building is moved away so that only a tween that really runs can bring it to the end
    // again.
    building->transform()->set_position({0, 0, 0});
    set->restart("destroyed");
    sim.frames(60);
    EXPECT_EQ(building->transform()->position(), Vec3(10, -5, 10));
}

TEST(TweenSet, AutoplayTweensStartWhenEnabledPauseWhenDisabledAndRestartOnTheNextEnable) {
    Sim sim;
    GameObject* panel = sim.object("Panel");
    auto* group = panel->add_component<engine::ui::CanvasGroup>();
    TweenDescription fade = description("in", TweenType::Fade, 1, Vec3(0), true);
    fade.end_float = 0;
    TweenDescription pulse = description("pulse", TweenType::Scale, 0.5f, Vec3(2), true);
    // -1 repeats without end, so this tween is still playing at the last check.
    pulse.loops = -1;
    pulse.loop_type = tween::LoopType::Yoyo;
    auto* set = panel->add_component<tween::TweenSet>();
    set->tweens = {fade, pulse};
    set->set_enabled(false);
    set->set_enabled(true);  // as a document's set is, when its object wakes

    // 30 frames are half of the one-second fade, 1 to 0.5, and the whole first loop of the pulse,
    // 1 to 2.
    sim.frames(30);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4);
    EXPECT_NEAR(panel->transform()->local_scale().x, 2, 1e-4);
    panel->set_active(false);
    sim.frames(30);
    EXPECT_FALSE(tween::is_tweening(panel->transform(), /*only_playing=*/true));
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4);
    // Enabling alone puts the fade back to 1, before another frame has run.
    panel->set_active(true);
    EXPECT_FLOAT_EQ(group->alpha(), 1) << "back at the start";
    sim.frames(60);
    EXPECT_NEAR(group->alpha(), 0, 1e-4);
    EXPECT_TRUE(set->tween("pulse").is_playing());
}

TEST(TweenSet, ATweenWithNothingToMoveIsSkippedWithAWarning) {
    Sim sim;
    GameObject* go = sim.object("Plain");
    auto* set = go->add_component<tween::TweenSet>();
    set->tweens = {description("fill", TweenType::FillAmount, 1, Vec3(0), true)};
    set->set_enabled(false);
    set->set_enabled(true);
    EXPECT_TRUE(sim.logged("TweenSet on Plain: tween \"fill\" finds nothing to move on Plain"));
    // Asking for a tween that was skipped gives an inactive handle, not a failure.
    EXPECT_FALSE(set->tween("fill").is_active());
    sim.frames(2);
    EXPECT_EQ(tween::active_count(), 0u);
}
