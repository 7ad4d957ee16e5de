/*
 * Runs the camera behind a player on flat ground and checks its place and angles after simulated
 * frames. The rig supplies the player and camera_on aims a camera at it. Both have
 * player_controlled off, and the tests set movement and orbit directly before stepping.
 */
#include <gtest/gtest.h>

#include "engine/packages/character/ThirdPersonCamera.hpp"
#include "tests/engine/packages/PlayerRig.hpp"

using engine::ThirdPersonCamera;
using engine::Vec3;
using engine::testing::Sim;

namespace {

ThirdPersonCamera* camera_on(Sim& sim, engine::GameObject* target) {
    auto* cam = sim.add<ThirdPersonCamera>("Main Camera");
    cam->target = target->transform();
    cam->player_controlled = false;
    return cam;
}

}  // namespace

TEST(ThirdPersonCamera, SitsBehindAndAboveAndFollowsThePlayer) {
    Sim sim;
    rig::ground(sim);
    auto p = rig::player(sim);
    p.root->transform()->set_rotation(engine::euler(0, 90, 0));  // facing +X
    auto* cam = camera_on(sim, p.root);
    sim.step();
    const Vec3 at = cam->transform()->position();
    // The camera looks at a point 2 m above the player's feet: 7 * cos 14 = 6.79 back from it and
    // 7 * sin 14 = 1.69 above it.
    EXPECT_NEAR(at.x, -6.79f, 0.05f);  // 7 m back along the view, 14 degrees down
    EXPECT_NEAR(at.y, 2.0f + 1.69f, 0.05f);
    EXPECT_NEAR(at.z, 0.0f, 0.05f);
    EXPECT_GT(cam->transform()->forward().x, 0.95f);

    // The player walks on: the camera keeps up.
    for (int i = 0; i < 120; ++i) {
        p.controller->input.move = {1, 0};  // world +X without a reference
        sim.step();
    }
    const Vec3 player = p.root->transform()->position();
    EXPECT_GT(player.x, 6.0f);
    EXPECT_NEAR(engine::distance(cam->transform()->position(), player + Vec3(0, 2.0f, 0)), 7.0f, 0.6f);
}

TEST(ThirdPersonCamera, AWallBetweenPullsItInFrontOfTheWall) {
    Sim sim;
    rig::ground(sim);
    auto p = rig::player(sim);
    rig::block(sim, {0, 2, -3}, {10, 4, 0.5f});  // a wall 3 m behind the player
    auto* cam = camera_on(sim, p.root);
    sim.step();
    // The wall is 0.5 m thick around z = -3, so its near face is at -2.75. With nothing in the way
    // the camera would sit near -6.8.
    EXPECT_GT(cam->transform()->position().z, -2.75f);
    EXPECT_LT(cam->transform()->position().z, -1.5f);
}

TEST(ThirdPersonCamera, OrbitInputTurnsItAndPitchStaysWithinLimits) {
    Sim sim;
    rig::ground(sim);
    auto p = rig::player(sim);
    auto* cam = camera_on(sim, p.root);
    cam->orbit = {1, 1};
    sim.run_for(0.5);
    // Full orbit for half a second turns 60 degrees, a rate of 120 a second. Later input is pitch
    // only, so this yaw must still hold at the end.
    EXPECT_NEAR(cam->yaw, 60.0f, 2.5f);
    cam->orbit = {0, 1};
    sim.run_for(2.0);
    EXPECT_FLOAT_EQ(cam->pitch, cam->max_pitch);
    // A standing player: no swinging back, however long it waits.
    cam->orbit = {0, 0};
    sim.run_for(5.0);
    EXPECT_NEAR(cam->yaw, 60.0f, 2.5f);
}
