/*
 * Checks how a camera maps between the world and the screen, and which camera counts as the main
 * one. The tests place cameras in a fresh simulated scene and compare the rays and points they
 * return with the camera's own transform or with its field of view. Screen points are pixels with
 * y growing upwards, and the tests that set no size rely on a centre of (960, 540).
 */
#include <gtest/gtest.h>

#include "engine/media/Camera.hpp"
#include "engine/testing/Sim.hpp"

using namespace engine;

namespace {
void expect_near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
}  // namespace

TEST(CameraRays, TheRayThroughTheScreenCentrePointsForwardFromTheNearPlane) {
    // The last turn includes a roll, which must leave the centre ray unchanged.
    const Vec3 turns[] = {{0, 0, 0}, {0, 90, 0}, {30, -45, 0}, {0, 180, 20}};
    for (const Vec3& euler_degrees : turns) {
        SCOPED_TRACE(
            ::testing::PrintToString(std::vector<float>{euler_degrees.x, euler_degrees.y, euler_degrees.z}));
        engine::testing::Sim sim;
        auto* cam = sim.add<Camera>("Camera");
        cam->transform()->set_position({3, 2, -5});
        cam->transform()->set_euler_angles(euler_degrees);
        for (bool ortho : {false, true}) {
            cam->orthographic = ortho;
            Ray r = cam->screen_point_to_ray(Vec2(960, 540));
            expect_near(r.direction, cam->transform()->forward());
            // The origin lies on the near plane, not at the camera's position, in both
            // projections.
            expect_near(r.origin, Vec3(3, 2, -5) + cam->transform()->forward() * cam->near_clip_plane);
        }
    }
}

TEST(CameraRays, TheTopEdgeIsHalfTheFieldOfViewAboveForwardAndTheRightEdgeFollowsTheAspect) {
    engine::testing::Sim sim;
    auto* cam = sim.add<Camera>("Camera");
    cam->field_of_view = 60;
    // An aspect of 2, so the middle of the top edge is (800, 800) and the middle of the right edge
    // (1600, 400).
    cam->set_pixel_size(1600, 800);
    Ray top = cam->screen_point_to_ray(Vec2(800, 800));
    EXPECT_NEAR(angle_between(top.direction, vec3::forward), 30, 1e-3);
    EXPECT_GT(top.direction.y, 0);
    Ray right = cam->screen_point_to_ray(Vec2(1600, 400));
    // Half the width at distance 1 is aspect x tan(30 degrees).
    EXPECT_NEAR(right.direction.x / right.direction.z, 2 * std::tan(30 * deg2rad), 1e-4);
}

TEST(CameraProjection, AWorldPointAndItsScreenPointMapBackOntoEachOther) {
    engine::testing::Sim sim;
    auto* cam = sim.add<Camera>("Camera");
    cam->transform()->set_position({10, 5, 0});
    cam->transform()->set_euler_angles({20, 135, 0});
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho);
        cam->orthographic = ortho;
        // 12 ahead, 2 to the right and 1 down, which is why x must exceed 960 and y stay below
        // 540.
        const Vec3 world = cam->transform()->position() + cam->transform()->forward() * 12.0f +
                           cam->transform()->right() * 2.0f - cam->transform()->up() * 1.0f;
        Vec3 screen = cam->world_to_screen_point(world);
        EXPECT_NEAR(screen.z, 12, 1e-4) << "z is the distance in front of the camera";
        EXPECT_GT(screen.x, 960);
        EXPECT_LT(screen.y, 540);
        expect_near(cam->screen_to_world_point(screen), world, 1e-3f);
        Ray r = cam->screen_point_to_ray(Vec2(screen));
        // Projects the point onto the ray. This gives a distance along it only because the
        // direction has length 1.
        float along = glm::dot(world - r.origin, r.direction);
        expect_near(r.get_point(along), world, 1e-3f);
    }
}

TEST(CameraMain, IsTheFirstEnabledCameraTaggedMainCamera) {
    engine::testing::Sim sim;
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first but left untagged, so it shows that the tag decides before the order does.
    auto* minimap = sim.add<Camera>("MinimapCamera");
    auto* first = sim.add<Camera>("GameplayCamera");
    auto* second = sim.add<Camera>("MenuCamera");
    first->game_object()->set_tag("MainCamera");
    second->game_object()->set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->set_enabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->game_object()->set_active(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The disabled camera and the one on an inactive object both drop out of the list; a missing
    // tag does not matter here.
    EXPECT_EQ(Camera::all_cameras(), std::vector<Camera*>{minimap});
}
