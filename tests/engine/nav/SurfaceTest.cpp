/*
 * Checks which surfaces a built NavMesh counts as walkable and how paths go round the others. The
 * mesh tests gather boxes or triangles in a NavMeshGeometry, build a fresh NavMesh from it, and
 * only then query points and paths. One test stays with the geometry alone and looks at the bounds
 * it stores for turned boxes.
 */
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshGeometry.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine::nav {
namespace {

NavMeshGeometry ground() {
    NavMeshGeometry g;
    g.add_box(Vec3(-20, -0.2f, -20), Vec3(20, 0, 20));
    return g;
}

TEST(NavMeshSurfaces, TurnedBoxesAreRampsUpToTheWalkableSlope) {
    struct Case {
        float tilt;
        bool walkable;
    };
    for (const Case c : {Case{15.0f, true}, Case{35.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.tilt);
        // A 4 x 10 m plank high above the ground, its far end raised by the tilt about X.
        NavMeshGeometry g = ground();
        // The minus sign lifts the +Z end; a positive turn about +X would push it down.
        const Quat turn = angle_axis(-c.tilt, vec3::right);
        const Vec3 center(0, 10, 0);
        g.add_oriented_box(center, Vec3(2, 0.2f, 5), turn);
        NavMesh mesh;
        ASSERT_TRUE(mesh.build(g));
        const Vec3 top = center + turn * Vec3(0, 0.2f, 0);
        EXPECT_EQ(mesh.is_on_mesh(top), c.walkable);
        EXPECT_EQ(mesh.is_on_mesh(center + turn * Vec3(0, 0.2f, 2.5f)), c.walkable);
    }
}

TEST(NavMeshSurfaces, QuarterTurnsMakeAxisAlignedBoxes) {
    NavMeshGeometry g;
    g.add_oriented_box(Vec3(0), Vec3(1, 2, 3), angle_axis(90, vec3::up));
    ASSERT_EQ(g.boxes().size(), 1u);
    const NavMeshGeometry::Box& box = g.boxes().front();
    EXPECT_TRUE(box.axis_aligned());
    // A quarter turn about Y swaps the X and Z half extents, so (1, 2, 3) becomes (3, 2, 1).
    EXPECT_LT(distance(box.min, Vec3(-3, -2, -1)), 1e-5f);
    EXPECT_LT(distance(box.max, Vec3(3, 2, 1)), 1e-5f);

    g.add_oriented_box(Vec3(0), Vec3(1), angle_axis(45, vec3::up));
    EXPECT_FALSE(g.boxes().back().axis_aligned());
    // At 45 degrees the corner reaches cos 45 + sin 45 = 1.41421 along X, so the bounds enclose
    // the turned box.
    EXPECT_NEAR(g.boxes().back().max.x, 1.41421f, 1e-4f);
}

TEST(NavMeshSurfaces, ObstaclesAreNeverWalkedOnHoweverLow) {
    // A 3 m square slab 0.2 m high: low enough to step onto unless it is an obstacle.
    const std::vector<Vec3> slab{
        {-1.5f, 0.2f, -1.5f}, {1.5f, 0.2f, -1.5f}, {1.5f, 0.2f, 1.5f}, {-1.5f, 0.2f, 1.5f}};
    // Both triangles wind so that their normals point up: for 0, 2, 1 the cross product (3, 0, 3)
    // x (3, 0, 0) is (0, 9, 0).
    const std::vector<int> tris{0, 2, 1, 0, 3, 2};
    for (const Surface surface : {Surface::Walkable, Surface::Obstacle}) {
        const bool obstacle = surface == Surface::Obstacle;
        SCOPED_TRACE(obstacle ? "obstacle" : "walkable");
        for (const bool as_box : {false, true}) {
            NavMeshGeometry g = ground();
            if (as_box) {
                g.add_box(Vec3(-1.5f, 0, -1.5f), Vec3(1.5f, 0.2f, 1.5f), surface);
            } else {
                g.add_triangles(slab, tris, "slab", surface);
            }
            NavMesh mesh;
            ASSERT_TRUE(mesh.build(g));
            EXPECT_EQ(mesh.is_on_mesh(Vec3(0, 0.2f, 0)), !obstacle) << (as_box ? "box" : "mesh");
            EXPECT_TRUE(mesh.is_on_mesh(Vec3(5, 0, 0)));
            // Around it, not over it: the way across bends when it is an obstacle.
            const NavPath path = mesh.find_path(Vec3(-6, 0, 0), Vec3(6, 0, 0));
            ASSERT_TRUE(path.found());
            // A straight way has only its start and end as corners. The line along z = 0 runs
            // through the slab, so going round it adds more.
            EXPECT_EQ(path.corners.size() > 2, obstacle) << (as_box ? "box" : "mesh");
        }
    }
}

}  // namespace
}  // namespace engine::nav
