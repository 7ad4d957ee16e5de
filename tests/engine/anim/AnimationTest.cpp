/*
 * Checks clip playback on the legacy animation component inside a simulated runtime: what plays on
 * waking, what still counts as playing after a clip's length, and how missing names and stop are
 * handled. Most tests share one object with three clips of different wrap modes.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.hpp"
#include "engine/testing/Sim.hpp"

using namespace engine;

namespace {
Animation* gunman(engine::testing::Sim& sim) {
    GameObject* go = sim.object("Gunman");
    // Kept inactive while the clips are added, so that it wakes with them already in place and can
    // start idle.
    go->set_active(false);
    auto* a = go->add_component<Animation>();
    a->add_clip("idle", 2.0f, WrapMode::Loop);
    a->add_clip("shootRocket", 0.5f, WrapMode::Once);
    a->add_clip("death", 1.0f, WrapMode::ClampForever);
    go->set_active(true);
    return a;
}
}  // namespace

TEST(LegacyAnimation, PlaysItsDefaultClipWhenItsObjectWakes) {
    engine::testing::Sim sim;
    Animation* a = gunman(sim);
    EXPECT_TRUE(a->is_playing("idle"));
}

TEST(LegacyAnimation, EachWrapModeEndsItsOwnWay) {
    struct Case {
        const char* clip;
        bool playing_after_end;
    };
    for (const Case& c : {Case{"idle", true}, Case{"shootRocket", false}, Case{"death", true}}) {
        SCOPED_TRACE(c.clip);
        engine::testing::Sim sim;
        Animation* a = gunman(sim);
        ASSERT_TRUE(a->play(c.clip));
        EXPECT_TRUE(a->is_playing(c.clip));
        EXPECT_FALSE(a->is_playing("walk"));
        // Longer than every clip: idle (2 s) is into its second pass, shootRocket (0.5 s) has
        // ended, and death (1 s) still counts as playing because ClampForever holds its end.
        sim.run_for(2.5);
        EXPECT_EQ(a->is_playing(c.clip), c.playing_after_end);
    }
}

TEST(LegacyAnimation, AMissingClipWarnsAndLeavesTheCurrentOnePlaying) {
    engine::testing::Sim sim;
    Animation* a = gunman(sim);
    EXPECT_FALSE(a->play("walk"));
    EXPECT_TRUE(a->is_playing("idle"));
    EXPECT_TRUE(sim.logged("Animation on 'Gunman': no clip named 'walk'"));
}

TEST(LegacyAnimation, StopEndsPlaybackAndABareComponentPlaysAnyName) {
    engine::testing::Sim sim;
    // No clips are added here, and then play accepts any name.
    auto* a = sim.add<Animation>("Stand-in");
    EXPECT_FALSE(a->is_playing());
    EXPECT_TRUE(a->play("walk"));
    sim.run_for(3);
    EXPECT_TRUE(a->is_playing("walk"));
    a->stop();
    EXPECT_FALSE(a->is_playing());
}
