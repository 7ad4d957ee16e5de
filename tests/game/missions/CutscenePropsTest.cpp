/*
 * Exercises the small components that accompany cutscenes: a prop that spawns projectiles, a pose
 * reset, a switch that turns gameplay objects on after a timeline, and widgets that hide or follow
 * a flag. Each test builds its own CutsceneScene, sets the component's public fields by hand, then
 * advances simulated time and reads the state back. Checks made straight after a call, with no
 * frame between, also pin down that the effect is immediate.
 */
#include <gtest/gtest.h>

#include "engine/anim/PlayableDirector.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/missions/CutSceneManager.hpp"
#include "game/missions/CutsceneProjectileFiring.hpp"
#include "game/missions/EnableAfterPlayingCutscene.hpp"
#include "game/missions/cutsceneObjectsReset.hpp"
#include "tests/game/missions/CutsceneFixture.hpp"

using cutscenetest::CutsceneScene;

namespace {

// Counts projectiles by their rigid bodies. This holds only while nothing else in the scene
// carries a Rigidbody; the shot template does, yet it is not counted, since one shot gives 1.
std::size_t shots() {
    return engine::find_objects_of_type<engine::Rigidbody>().size();
}

}  // namespace

TEST(CutsceneProjectileFiring, FiresOncePerSecondWhileEnabledAndFireIsSet) {
    CutsceneScene s;
    auto* shot = engine::templates::create("Shot");
    shot->add_component<engine::Rigidbody>()->use_gravity = false;
    auto* prop = s.sim.object("Turret");
    // Kept inactive while it is configured, so that the first enable already finds the template,
    // speed and delay set.
    prop->set_active(false);
    prop->transform()->set_euler_angles({0, 90, 0});
    auto* gun = prop->add_component<CutsceneProjectileFiring>();
    gun->fire = true;
    gun->projectileToSpawn = shot;
    gun->speed = 500;
    gun->fireDelay = 1;

    prop->set_active(true);
    EXPECT_EQ(shots(), 1u) << "the first shot leaves at once";
    // Shots fall at 0, 1, 2 and 3 s. The checks sit at 0.95, 1.05 and 3.05 s, clear of those
    // moments, and so expect 1, 2 and 4.
    s.sim.run_for(0.95);
    EXPECT_EQ(shots(), 1u);
    s.sim.run_for(0.1);
    EXPECT_EQ(shots(), 2u);
    s.sim.run_for(2);
    EXPECT_EQ(shots(), 4u);
    for (auto* body : engine::find_objects_of_type<engine::Rigidbody>())
        EXPECT_GT(body->velocity().x, 0.5f) << "pushed along the prop's facing (+x after a quarter turn)";

    prop->set_active(false);
    s.sim.run_for(3);
    EXPECT_EQ(shots(), 4u) << "hidden, it stops";
    prop->set_active(true);
    EXPECT_EQ(shots(), 5u) << "shown again, it starts over";
    gun->fire = false;
    s.sim.run_for(3);
    EXPECT_EQ(shots(), 5u) << "with fire unset it only waits";
    gun->fire = true;
    // One second spans a single firing interval wherever the wait stands, so exactly one shot is
    // added.
    s.sim.run_for(1);
    EXPECT_EQ(shots(), 6u);
}

TEST(cutsceneObjectsReset, AHiddenObjectReturnsToItsStartingPose) {
    CutsceneScene s;
    auto* prop = s.sim.object("Crate");
    prop->transform()->set_position({1, 2, 3});
    prop->add_component<cutsceneObjectsReset>();
    // Lets the component's start-up run before the prop is moved away. The reset itself is
    // expected within set_active(false), as no frame follows it.
    s.sim.frames(1);
    prop->transform()->set_position({10, 0, -4});
    prop->transform()->set_euler_angles({0, 45, 0});
    prop->set_active(false);
    EXPECT_EQ(prop->transform()->position(), engine::Vec3(1, 2, 3));
    EXPECT_NEAR(prop->transform()->euler_angles().y, 0, 1e-3);
}

TEST(EnableAfterPlayingCutscene, SwitchesTheGameplayObjectsOnWhenTheOpeningCutsceneStops) {
    CutsceneScene s;
    auto* timeline = s.sim.object("Opening");
    timeline->set_active(false);
    auto* director = timeline->add_component<engine::PlayableDirector>();
    // The clip from 0 to 2 s gives the timeline its length: it still plays at 1.5 s and has
    // stopped by 2.5 s.
    director->add_activation_track(CutsceneScene::hidden(timeline, "Ship")).add_clip(0, 2);
    auto* controls = s.sim.object("Controls");
    controls->set_active(false);
    auto* starter = s.sim.add<EnableAfterPlayingCutscene>("Mission");
    starter->gameplaythings.emplace_back(controls);
    starter->cutsceneDirector = director;

    s.sim.frames(1);
    EXPECT_TRUE(timeline->active_self());
    EXPECT_EQ(CutsceneScene::events(), std::vector<std::string>{"SEC_M_CAR_ST"});
    s.sim.run_for(1.5);
    EXPECT_FALSE(controls->active_self());
    s.sim.run_for(1);
    EXPECT_TRUE(controls->active_self());
    EXPECT_FALSE(timeline->active_self());

    // Stopped for good: playing the timeline again switches nothing back on.
    controls->set_active(false);
    timeline->set_active(true);
    s.sim.run_for(3);
    EXPECT_FALSE(controls->active_self());
}

TEST(Leftovers, StuntWidgetsHideAndTheDistanceFlagFollowsEnterAndExit) {
    CutsceneScene s;
    auto* stunts = s.sim.add<StuntAndDistanceManager>("Stunts");
    stunts->driftTime = s.sim.object("DriftTime");
    stunts->flyTime = s.sim.object("FlyTime");
    // Each cooldown call hides its own widget at once and leaves the other as it was.
    stunts->cooldownDrift();
    EXPECT_FALSE(stunts->driftTime->active_self());
    EXPECT_TRUE(stunts->flyTime->active_self());
    stunts->cooldownFly();
    EXPECT_FALSE(stunts->flyTime->active_self());

    auto* km = s.sim.add<KilometersHandler>("Kilometers");
    km->onEnter();
    EXPECT_TRUE(km->entered);
    EXPECT_FALSE(s.sim.logged("Out"));
    km->onExit();
    EXPECT_FALSE(km->entered);
    EXPECT_TRUE(s.sim.logged("Out"));
}
