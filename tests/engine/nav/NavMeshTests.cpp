/*
 * Builds navigation meshes from hand-made geometry and checks path queries, point lookups, moves
 * along the surface and the build itself. The NavMeshTest cases share one mesh, built once for the
 * suite and only queried afterwards; a test that rebuilt it would change the ground under the
 * others. The NavMeshBuild tests make their own meshes, because they leave one empty, fail a
 * build, vary the threads or change the ground. The NavMeshGeometry tests stop at collecting
 * triangles and boxes and build no mesh.
 */
#include "NavYard.hpp"

#include "engine/core/Log.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshGeometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine::nav {
namespace {

// A 40 m square of ground made of two meshes (west and east halves) with a 4 m box standing in the
// middle, and a separate 20 m slab far to the east that nothing connects to.
constexpr float kObstacleHalf = 2.0f;
// Far above the default climb of 0.4 m, so the roof carries a piece of mesh that no path from the
// ground reaches. The roof cases in the path and on-mesh tests rely on both facts.
constexpr float kObstacleTop = 3.0f;

void add_ground_half(NavMeshGeometry& g, float x0, float x1) {
    const std::vector<Vec3> v{{x0, 0, -20}, {x1, 0, -20}, {x1, 0, 20}, {x0, 0, 20}};
    // This order turns both faces upward: for 0, 2, 1 the edges are (w, 0, 40) and (w, 0, 0), with
    // w = x1 - x0, and the y of their cross product is 40 * w, above zero while x0 < x1.
    const std::vector<int> tris{0, 2, 1, 0, 3, 2};
    g.add_triangles(v, tris, "ground");
}

// The halves meet at x = 0 but share no vertices, so the link between them has to come from the
// build and not from common indices. The box lies across that line, from -2 to 2 in x and z.
NavMeshGeometry city_block() {
    NavMeshGeometry g;
    add_ground_half(g, -20, 0);
    add_ground_half(g, 0, 20);
    g.add_box(Vec3(-kObstacleHalf, 0, -kObstacleHalf), Vec3(kObstacleHalf, kObstacleTop, kObstacleHalf));
    g.add_box(Vec3(100, -0.5f, -10), Vec3(120, 0, 10));  // the island
    return g;
}

// Small tiles, so that the paths below cross several tile seams.
NavMeshBuildSettings small_tiles(int threads = 0) {
    NavMeshBuildSettings s;
    s.tile_size = 32;
    s.build_threads = threads;
    return s;
}

class NavMeshTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        mesh_ = new NavMesh();
        ASSERT_TRUE(mesh_->build(city_block(), small_tiles()));
    }
    static void TearDownTestSuite() {
        delete mesh_;
        mesh_ = nullptr;
    }
    static NavMesh* mesh_;
};
NavMesh* NavMeshTest::mesh_ = nullptr;

TEST_F(NavMeshTest, PathGoesAroundTheObstacle) {
    const Vec3 from(-10, 0, 0.5f);
    const Vec3 to(10, 0, -0.5f);
    const NavPath path = mesh_->find_path(from, to);
    ASSERT_EQ(path.status, PathStatus::Complete);
    // Two corners would be just the start and the end. The straight line between these points runs
    // through the origin, the middle of the box, so a correct path needs at least one more.
    ASSERT_GT(path.corners.size(), 2u);
    EXPECT_LT(distance(path.corners.front(), from), 0.3f);
    EXPECT_LT(distance(path.corners.back(), to), 0.3f);
    // The mesh keeps the agent's radius from the box, less what voxels and simplification take off.
    const float clearance = mesh_->settings().agent_radius - 0.35f;
    // With the default radius of 0.5 the clearance is 0.15, so a corner must be at least 2.15 m
    // from the origin in x or in z. Good corners can still be joined by a leg that cuts through
    // the box, so each leg is tested too, against the bare 2 m square.
    for (std::size_t i = 0; i < path.corners.size(); ++i) {
        const Vec3& c = path.corners[i];
        EXPECT_NEAR(c.y, 0.0f, 0.05f) << "corner " << i;
        EXPECT_TRUE(std::abs(c.x) >= kObstacleHalf + clearance || std::abs(c.z) >= kObstacleHalf + clearance)
            << "corner " << i << " at " << c.x << ", " << c.z << " is inside the obstacle";
        if (i > 0) {
            EXPECT_FALSE(nav_test::crosses_square(path.corners[i - 1], c, kObstacleHalf)) << "leg " << i;
        }
    }
}

// At z = 10 the line passes well clear of the box, so a third corner could only come from the seam
// at x = 0 or from a tile border.
TEST_F(NavMeshTest, PathAcrossTheSeamBetweenMeshesIsStraight) {
    const NavPath path = mesh_->find_path(Vec3(-10, 0, 10), Vec3(10, 0, 10));
    ASSERT_TRUE(path.found());
    EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavMeshTest, UnreachableDestinationsFail) {
    struct Case {
        const char* name;
        Vec3 from;
        Vec3 to;
        PathStatus status;
    };
    // Two kinds of failure: a destination that has mesh but is cut off gives Partial, and an end
    // with no mesh near it gives one of the OffMesh results. x = 60 lies in the gap between the
    // ground, which ends at 20, and the island, which starts at 100.
    const Case cases[] = {
        {"island", {-10, 0, 0}, {110, 0, 0}, PathStatus::Partial},
        {"roof of the obstacle", {-10, 0, 0}, {0, kObstacleTop, 0}, PathStatus::Partial},
        {"destination in empty space", {-10, 0, 0}, {60, 0, 0}, PathStatus::EndOffMesh},
        {"destination high above the ground", {-10, 0, 0}, {5, 10, 5}, PathStatus::EndOffMesh},
        {"start in empty space", {60, 0, 0}, {-10, 0, 0}, PathStatus::StartOffMesh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavPath path;
        // This overload returns the status and also stores it in the path, and the two must agree.
        // A partial path does not count as found, although it has corners that can be walked.
        EXPECT_EQ(mesh_->find_path(c.from, c.to, path), c.status);
        EXPECT_EQ(path.status, c.status);
        EXPECT_FALSE(path.found());
        if (c.status == PathStatus::Partial) {
            // The corners end at the reachable point nearest the destination, still on the ground.
            ASSERT_FALSE(path.corners.empty());
            EXPECT_LE(path.corners.back().x, 20.0f);
            EXPECT_NEAR(path.corners.back().y, 0.0f, 0.05f);
        } else {
            EXPECT_TRUE(path.corners.empty());
        }
    }
}

TEST_F(NavMeshTest, PathBufferIsReusedAcrossQueries) {
    NavPath path;
    ASSERT_EQ(mesh_->find_path(Vec3(-10, 0, 0), Vec3(10, 0, 0), path), PathStatus::Complete);
    // The buffer still holds the corners of the complete path. If a failed query left them there,
    // a caller could follow them as though they led to the new destination.
    ASSERT_EQ(mesh_->find_path(Vec3(-10, 0, 0), Vec3(60, 0, 0), path), PathStatus::EndOffMesh);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, OnMeshTest) {
    struct Case {
        const char* name;
        Vec3 point;
        bool on;
    };
    // Height is forgiven only a little: half a metre above the ground counts, ten metres does not.
    // The middle of the box is off the mesh at ground level even though the roof three metres
    // higher is on it.
    const Case cases[] = {
        {"open ground", {5, 0, 5}, true},
        {"half a metre above the ground", {5, 0.5f, 5}, true},
        {"ten metres above the ground", {5, 10, 5}, false},
        {"inside the obstacle", {0, 0, 0}, false},
        {"on the obstacle's roof", {0, kObstacleTop, 0}, true},
        {"on the island", {110, 0, 0}, true},
        {"far off the mesh", {500, 0, 500}, false},
        {"just past the ground's edge", {21, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(mesh_->is_on_mesh(c.point), c.on) << c.name;
}

TEST_F(NavMeshTest, SamplePositionSnapsOntoTheMesh) {
    // The ground is 1 m below and the reach is 2 m. The snap must go straight down, so x and z are
    // held to a millimetre, while y gets 5 cm for the error in the mesh's height.
    const NavPoint above = mesh_->sample_position(Vec3(5, 1, 5), 2.0f);
    ASSERT_TRUE(above);
    EXPECT_NEAR(above.position.x, 5.0f, 1e-3f);
    EXPECT_NEAR(above.position.y, 0.0f, 0.05f);
    EXPECT_NEAR(above.position.z, 5.0f, 1e-3f);
    EXPECT_TRUE(mesh_->is_on_mesh(above.position));

    // Inside the obstacle, near its south face: the nearest walkable point is just outside that face.
    const NavPoint inside = mesh_->sample_position(Vec3(0, 0, 1.5f), 3.0f);
    ASSERT_TRUE(inside);
    EXPECT_GT(inside.position.z, kObstacleHalf);
    EXPECT_NEAR(inside.position.x, 0.0f, 0.3f);
    EXPECT_NEAR(inside.position.y, 0.0f, 0.05f);

    // The box's face is at z = 2, exactly 0.5 m from this point, and the mesh begins beyond the
    // face. The same point with a reach of 3 m succeeded above.
    EXPECT_FALSE(mesh_->sample_position(Vec3(0, 0, 1.5f), 0.5f)) << "nothing within half a metre";
    EXPECT_FALSE(mesh_->sample_position(Vec3(5, 3, 5), 2.0f)) << "the ground is three metres below";
    EXPECT_FALSE(mesh_->sample_position(Vec3(5, 0, 5), -1.0f));
}

TEST_F(NavMeshTest, ClosestPointLooksOnlyNearby) {
    // The first point is half a metre past the edge at x = 20, and the answer must lie inside that
    // edge. The second is 10 m away, too far for this lookup, which takes no distance from the
    // caller.
    const NavPoint near_edge = mesh_->closest_point(Vec3(20.5f, 0.3f, 0));
    ASSERT_TRUE(near_edge);
    EXPECT_LT(near_edge.position.x, 20.0f);
    EXPECT_FALSE(mesh_->closest_point(Vec3(30, 0, 0)));
}

TEST_F(NavMeshTest, MoveAlongSurfaceStopsAtTheObstacle) {
    const NavPoint start = mesh_->closest_point(Vec3(-6, 0, 0));
    ASSERT_TRUE(start);
    // The target is the middle of the box, so the move has to end at the edge of the mesh before
    // the west face at x = -2. The two limits place it between -3 and -2: stopped by the box, and
    // not long before it.
    const NavPoint blocked = mesh_->move_along_surface(start, Vec3(0, 0, 0));
    ASSERT_TRUE(blocked);
    EXPECT_LT(blocked.position.x, -kObstacleHalf);
    EXPECT_GT(blocked.position.x, -kObstacleHalf - 1.0f);
    EXPECT_NEAR(blocked.position.y, 0.0f, 0.05f);

    // In the open it goes all the way, and the polygon it hands back carries the next step.
    const NavPoint step = mesh_->move_along_surface(start, Vec3(-6, 0, 3));
    ASSERT_TRUE(step);
    EXPECT_LT(distance(step.position, Vec3(-6, 0, 3)), 0.05f);
    const NavPoint next = mesh_->move_along_surface(step, Vec3(-6, 0, 4));
    EXPECT_LT(distance(next.position, Vec3(-6, 0, 4)), 0.05f);
}

TEST_F(NavMeshTest, MoveAlongSurfaceRelocatesAStalePolygon) {
    const NavPoint island = mesh_->closest_point(Vec3(110, 0, 0));
    ASSERT_TRUE(island);
    // The island's polygon does not hold a point on the main ground: the point is looked up again.
    const NavPoint moved =
        mesh_->move_along_surface(NavPoint{Vec3(-6, 0, 0), island.polygon}, Vec3(-6, 0, 1));
    ASSERT_TRUE(moved);
    EXPECT_LT(distance(moved.position, Vec3(-6, 0, 1)), 0.05f);
    // Here the new lookup fails too, since x = 60 is in the gap between ground and island, and the
    // result is an empty point.
    EXPECT_FALSE(mesh_->move_along_surface(NavPoint{Vec3(60, 0, 0), 0}, Vec3(61, 0, 0)));
}

// A mesh that was never built can still be queried: each call gives a failure value, and a path
// query reports NoMesh and not one of the OffMesh results.
TEST(NavMeshBuild, AnEmptyMeshAnswersEveryQueryWithFailure) {
    const NavMesh mesh;
    EXPECT_FALSE(mesh.built());
    EXPECT_EQ(mesh.find_path(Vec3(0), Vec3(1, 0, 0)).status, PathStatus::NoMesh);
    EXPECT_FALSE(mesh.sample_position(Vec3(0), 10.0f));
    EXPECT_FALSE(mesh.closest_point(Vec3(0)));
    EXPECT_FALSE(mesh.is_on_mesh(Vec3(0)));
    EXPECT_FALSE(mesh.move_along_surface(NavPoint{Vec3(0), 1}, Vec3(1, 0, 0)));
}

TEST(NavMeshBuild, FailedBuildKeepsThePreviousMesh) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(city_block()));
    const int polygons = mesh.polygon_count();

    log::start_capture();
    // The builds are refused for different reasons: no geometry, then a slope of exactly 90, the
    // first value past the allowed range. The old mesh has to survive both, so a build must not
    // clear it before its input is accepted; the polygon count and the path below would show the
    // loss.
    EXPECT_FALSE(mesh.build(NavMeshGeometry()));
    NavMeshBuildSettings steep;
    steep.agent_slope = 90.0f;
    EXPECT_FALSE(mesh.build(city_block(), steep));
    EXPECT_TRUE(log::contains("Navigation mesh: not built, there is no geometry"));
    EXPECT_TRUE(log::contains("Navigation mesh: not built, agent_slope is out of range"));
    log::stop_capture();

    EXPECT_TRUE(mesh.built());
    EXPECT_EQ(mesh.polygon_count(), polygons);
    EXPECT_TRUE(mesh.find_path(Vec3(-10, 0, 0), Vec3(10, 0, 0)).found());
}

TEST(NavMeshBuild, ThreadCountDoesNotChangeTheMesh) {
    NavMesh a;
    NavMesh b;
    ASSERT_TRUE(a.build(city_block(), small_tiles(1)));
    ASSERT_TRUE(b.build(city_block(), small_tiles(4)));
    // With a single tile the threads would have nothing to share out and the comparison would
    // prove little. The corners must match as well as the counts, so the result may not depend on
    // which thread finishes first.
    EXPECT_GT(a.tile_count(), 1);
    EXPECT_EQ(a.tile_count(), b.tile_count());
    EXPECT_EQ(a.polygon_count(), b.polygon_count());
    const NavPath pa = a.find_path(Vec3(-10, 0, 0.5f), Vec3(10, 0, -0.5f));
    const NavPath pb = b.find_path(Vec3(-10, 0, 0.5f), Vec3(10, 0, -0.5f));
    EXPECT_EQ(pa.corners, pb.corners);
}

TEST(NavMeshBuild, SteepGroundIsNotWalkable) {
    // A 60 degree ramp beside a flat pad: only the pad carries the mesh.
    NavMeshGeometry g;
    // Four vertices as x, y, z. The ramp rises 10 over 5.77, and atan(10 / 5.77) is 60 degrees,
    // past the default limit of 45. Its faces point upward, so the slope alone rules it out.
    const std::vector<float> ramp{0, 0, 0, 0, 0, 10, 5.77f, 10, 10, 5.77f, 10, 0};
    g.add_triangles(ramp, std::vector<int>{0, 1, 2, 0, 2, 3}, "ramp");
    g.add_box(Vec3(-10, -0.2f, 0), Vec3(0, 0, 10));
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(g));
    EXPECT_TRUE(mesh.is_on_mesh(Vec3(-5, 0, 5)));
    // The exact middle of the ramp, half of 5.77 across and half of 10 up, so a miss cannot be put
    // down to the point hanging off the surface.
    EXPECT_FALSE(mesh.is_on_mesh(Vec3(2.885f, 5, 5)));
}

TEST(NavMeshGeometry, MalformedMeshesAreSkippedWithAWarning) {
    struct Case {
        const char* name;
        std::vector<float> xyz;
        std::vector<int> indices;
        const char* line;
    };
    // Four good vertices, so 3 is the last valid index and 4 the first bad one.
    const std::vector<float> quad{0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    const Case cases[] = {
        {"index past the end",
         quad,
         {0, 1, 4},
         "Navigation mesh: skipped bad: index 4 is outside its 4 vertices"},
        {"negative index",
         quad,
         {0, -1, 2},
         "Navigation mesh: skipped bad: index -1 is outside its 4 vertices"},
        {"loose indices",
         quad,
         {0, 1, 2, 3},
         "Navigation mesh: skipped bad: 4 indices are not whole triangles"},
        {"loose coordinates",
         {0, 0, 0, 1},
         {},
         "Navigation mesh: skipped bad: 4 coordinates are not whole vertices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshGeometry g;
        log::start_capture();
        g.add_triangles(c.xyz, c.indices, "bad");
        EXPECT_TRUE(log::contains(c.line)) << (log::captured().empty() ? "" : log::captured().back().text);
        log::stop_capture();
        // A bad mesh is dropped whole: the loose indices begin with a good triangle, 0, 1, 2, and
        // even that is not kept.
        EXPECT_TRUE(g.empty());
    }
}

TEST(NavMeshGeometry, BoundsCoverEveryMeshAndBox) {
    NavMeshGeometry g;
    g.add_triangles(std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}, std::vector<int>{0, 1, 2});
    // The corners are given out of order in x, 10 before -5, and must be sorted axis by axis. The
    // upper bound then mixes both shapes: x = 10 from the box, y = 8 and z = 9 from the triangle's
    // last vertex.
    g.add_box(Vec3(10, -1, 0), Vec3(-5, 0, 2));
    EXPECT_EQ(g.triangle_count(), 1);
    EXPECT_EQ(g.bounds_min(), Vec3(-5, -1, 0));
    EXPECT_EQ(g.bounds_max(), Vec3(10, 8, 9));
    EXPECT_EQ(g.boxes().front().min, Vec3(-5, -1, 0));
}

}  // namespace
}  // namespace engine::nav
