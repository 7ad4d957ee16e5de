/*
 * Runs navigation through live scenes: objects marked as sources are turned into the mesh that
 * NavigationWorld holds, and nav::calculate_path and the agents query it. A scene gets its mesh
 * once, and objects added later change it only through nav::rebuild(). The tests create their Sim
 * before they make objects, load scenes or ask for paths. Several compare the build's log line
 * with the tile and polygon counts of the current mesh, which ties the log to the mesh really in
 * use.
 */
#include "NavYard.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavMeshPath.hpp"
#include "engine/nav/NavMeshSource.hpp"
#include "engine/nav/NavigationWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/testing/Sim.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using nav_test::kBlockHalf;
using nav_test::kIslandX;

// Fetches the mesh anew on each call, so after a rebuild or a scene load the answer comes from the
// mesh that is current then.
bool on_mesh(const Vec3& p) {
    return NavigationWorld::current().mesh().is_on_mesh(p);
}

TEST(SceneMesh, PathsGoAroundTheBlockAndNeverToTheIsland) {
    testing::Sim sim;
    nav_test::make_yard();

    NavMeshPath path;
    // Nothing has called rebuild() or stepped a frame yet, so the mesh has to be ready by the time
    // this first query is answered. The counts for the log line are read only after it for that
    // reason.
    ASSERT_TRUE(nav::calculate_path(Vec3(-10, 0, 0.5f), Vec3(10, 0, -0.5f), path));
    const nav::NavMesh& mesh = NavigationWorld::current().mesh();
    EXPECT_TRUE(sim.logged("Navigation mesh built: " + std::to_string(mesh.tile_count()) + " tiles, " +
                           std::to_string(mesh.polygon_count()) + " polygons"));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GT(path.corners.size(), 2u);
    EXPECT_LT(distance(path.corners.front(), Vec3(-10, 0, 0.5f)), 0.05f);
    EXPECT_LT(distance(path.corners.back(), Vec3(10, 0, -0.5f)), 0.05f);
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(nav_test::crosses_square(path.corners[i - 1], path.corners[i], kBlockHalf))
            << "leg " << i;

    struct Case {
        const char* name;
        Vec3 to;
        int areas;
        NavMeshPathStatus status;
    };
    // A destination that is cut off still gives corners, while one off the mesh or with an empty
    // mask gives none. The yard's own (10, 0, 0) can be reached, as the agent shows below, so only
    // the mask of 0 makes the last case fail.
    const Case cases[] = {
        {"the island", {kIslandX, 0, 0}, nav::all_areas, NavMeshPathStatus::Partial},
        {"empty space", {60, 0, 0}, nav::all_areas, NavMeshPathStatus::Invalid},
        {"no area in the mask", {10, 0, 0}, 0, NavMeshPathStatus::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path object goes through all the cases. The second one receives the corners
        // that lead towards the island, so its empty result also shows that a failed query clears
        // the path.
        EXPECT_FALSE(nav::calculate_path(Vec3(-10, 0, 0), c.to, c.areas, path));
        EXPECT_EQ(path.status, c.status);
        if (c.status == NavMeshPathStatus::Partial) {
            ASSERT_FALSE(path.corners.empty());
            EXPECT_LE(path.corners.back().x, 20.0f) << "it ends on the yard, nearest the island";
        } else {
            EXPECT_TRUE(path.corners.empty());
        }
    }

    // An agent's own query starts where it stands and follows the same rule.
    GameObject* walker = sim.object("Walker");
    walker->transform()->set_position(Vec3(-10, 0, 0));
    auto* agent = walker->add_component<NavMeshAgent>();
    EXPECT_TRUE(agent->calculate_path(Vec3(10, 0, 0), path));
    EXPECT_FALSE(agent->calculate_path(Vec3(kIslandX, 0, 0), path));
    EXPECT_FALSE(agent->has_path()) << "asking is not going";
}

TEST(SceneMesh, CollidersMarkedAsSourcesMakeTheMesh) {
    testing::Sim sim;
    // Ground: a box collider; on it a low block marked as an obstacle, a block turned by 45 degrees,
    // a trigger volume (not in the way) and, on a child, a ramp mesh up to a 1 m platform.
    GameObject* ground = sim.object("Ground");
    // The box is 1 m high around this centre, which puts its top at y = 0.
    ground->transform()->set_position(Vec3(0, -0.5f, 0));
    ground->add_component<NavMeshSource>();
    ground->add_component<BoxCollider>()->size = Vec3(40, 1, 40);
    // The source on the ground also covers colliders on its children, so only is_trigger keeps
    // this one out. It spans y from -0.5 to 3.5 and x and z from 7 to 13; as a solid it would bury
    // the spot at (10, 0, 10).
    auto* trigger = ground->create_child("Zone")->add_component<BoxCollider>();
    trigger->is_trigger = true;
    trigger->center = Vec3(10, 2, 10);
    trigger->size = Vec3(6, 4, 6);

    GameObject* bollard = sim.object("Bollard");
    bollard->transform()->set_position(Vec3(-10, 0.15f, 0));
    // The top is at 0.15 + 0.15 = 0.3 m, below the default climb of 0.4 m, so height alone would
    // not stop an agent from stepping onto it. The obstacle flag is what keeps its top off the
    // mesh.
    bollard->add_component<NavMeshSource>()->obstacle = true;
    bollard->add_component<BoxCollider>()->size = Vec3(4, 0.3f, 4);

    GameObject* turned = sim.object("Turned");
    turned->transform()->set_position(Vec3(10, 1.5f, -10));
    // Turned, the block reaches 2 * 1.41 = 2.83 m along x and z, but its faces cut off the corners
    // of that square. The spot at (11.9, 0, -8.1) is 1.9 m away on both axes, so (3.8 - 2.83) /
    // 1.41 = 0.69 m from the face. That is more than the 0.5 m radius, so it is on the mesh if the
    // turned shape is used and not its bounds.
    turned->transform()->set_euler_angles(Vec3(0, 45, 0));
    turned->add_component<NavMeshSource>();
    turned->add_component<BoxCollider>()->size = Vec3(4, 3, 4);

    GameObject* platform = sim.object("Platform");
    platform->add_component<NavMeshSource>();
    platform->transform()->set_position(Vec3(0, 0, 12));
    auto* top = platform->add_component<BoxCollider>();
    top->center = Vec3(0, 0.5f, 4);
    top->size = Vec3(6, 1, 4);  // z from 14 to 18, top at 1 m
    auto* ramp = platform->create_child("Ramp")->add_component<MeshCollider>();
    // It rises 1 m over 4 m, about 14 degrees, and its upper edge meets the platform's front at z
    // = 14. The platform is higher than the 0.4 m climb, so the ramp is the only way up.
    ramp->vertices = {{-3, 0, -2}, {3, 0, -2}, {3, 1, 2}, {-3, 1, 2}};  // z from 10 to 14
    ramp->triangles = {0, 2, 1, 0, 3, 2};

    ASSERT_TRUE(nav::rebuild());
    struct Spot {
        const char* name;
        Vec3 point;
        bool on;
    };
    const Spot spots[] = {
        {"open ground", {5, 0, 0}, true},
        {"on the low obstacle", {-10, 0.3f, 0}, false},
        {"beside the obstacle", {-10, 0, 3}, true},
        {"inside the turned block", {10, 0, -10}, false},
        {"a corner of its bounds that it does not cover", {11.9f, 0, -8.1f}, true},
        {"under the trigger", {10, 0, 10}, true},
        {"half way up the ramp", {0, 0.5f, 12}, true},
        {"on the platform", {0, 1, 16}, true},
    };
    for (const Spot& s : spots) EXPECT_EQ(on_mesh(s.point), s.on) << s.name;

    NavMeshPath path;
    EXPECT_TRUE(nav::calculate_path(Vec3(-10, 0, -5), Vec3(-10, 0, 5), path)) << "round the obstacle";
    // crosses_square tests a square around the origin, so the corners are moved by the bollard's
    // position first. 2.0 is half the bollard's width.
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(nav_test::crosses_square(path.corners[i - 1] - Vec3(-10, 0, 0),
                                              path.corners[i] - Vec3(-10, 0, 0), 2.0f))
            << "leg " << i;
    EXPECT_TRUE(nav::calculate_path(Vec3(5, 0, 0), Vec3(0, 1, 16), path)) << "up the ramp";
}

TEST(SceneMesh, EachLoadedSceneGetsItsOwnMesh) {
    // Two scenes without physics: a yard, and a strip of ground far to the north.
    SceneManager::register_builder("NavYardScene", [](Scene&) { nav_test::make_yard(); });
    SceneManager::register_builder("NavStripScene", [](Scene&) {
        GameObject* strip = GameObject::create("Strip");
        strip->transform()->set_position(Vec3(0, -0.5f, 500));
        strip->add_component<NavMeshSource>();
        strip->add_component<BoxCollider>()->size = Vec3(4, 1, 60);
        GameObject* walker = GameObject::create("Walker");
        // The strip runs from z = 470 to 530 with its top at y = 0, so the walker starts 0.3 m
        // above it. The goal at z = 520 is 40 m off, which takes an average of about 2.7 m/s to
        // cover in the 15 seconds allowed below.
        walker->transform()->set_position(Vec3(0, 0.3f, 480));
        walker->add_component<NavMeshAgent>();
    });
    SceneManager::register_builder("NavBareScene", [](Scene&) { GameObject::create("Nothing"); });

    testing::Sim sim;
    scenes::load("NavYardScene");
    sim.step();
    NavMeshPath path;
    EXPECT_TRUE(nav::calculate_path(Vec3(-10, 0, 0), Vec3(10, 0, 0), path));
    // Put together while the yard's mesh is current. It is counted again after the strip has
    // loaded, when the world would give the strip's numbers.
    const std::string yard_built =
        "Navigation mesh built: " + std::to_string(NavigationWorld::current().mesh().tile_count()) +
        " tiles, " + std::to_string(NavigationWorld::current().mesh().polygon_count()) + " polygons";
    EXPECT_EQ(log::count(yard_built), 1);

    scenes::load("NavStripScene");
    sim.step();
    EXPECT_FALSE(nav::calculate_path(Vec3(-10, 0, 0), Vec3(10, 0, 0), path)) << "the yard is gone";
    auto* agent = find_object_of_type<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(agent->set_destination(Vec3(0, 0, 520)));
    sim.run_for(15.0);
    EXPECT_LT(distance(agent->transform()->position(), Vec3(0, 0, 520)), 0.05f);
    EXPECT_NE(NavigationWorld::current().mesh().polygon_count(), 0);
    EXPECT_EQ(log::count(yard_built), 1) << "a mesh per load, not per query";

    scenes::load("NavBareScene");
    sim.step();
    // Both points lie on the strip of the scene before, so a mesh left over from it would find
    // this path.
    EXPECT_FALSE(nav::calculate_path(Vec3(0, 0, 490), Vec3(0, 0, 510), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(sim.logged("Navigation mesh: not built, scene 'NavBareScene' marks nothing walkable"));
    EXPECT_FALSE(NavigationWorld::current().mesh().built());
}

// Asks for a path as soon as it is enabled, as a route guide does when its scene loads.
struct PathAsker : Behaviour {
    // Keeps the answer given inside on_enable, so the test can read it after the scene has
    // finished loading.
    bool found = false;
    void on_enable() override {
        NavMeshPath path;
        found = nav::calculate_path(Vec3(-10, 0, 0), Vec3(10, 0, 0), path);
    }
};

// With the asker last, the yard is awake when it asks, so its query finds the path and that build
// serves the load as well. With the asker first, nothing walkable has woken and the query fails,
// so the mesh must be built once the yard is there. Either way the scene ends with the whole yard
// in the mesh and its build logged once.
TEST(SceneMesh, AQueryWhileTheSceneWakesCountsAsTheLoadsBuildUnlessObjectsWokeAfterIt) {
    struct Case {
        const char* scene;
        bool asker_first;
        bool found_while_waking;
    };
    for (const Case& c : {Case{"NavAskerLast", false, true}, Case{"NavAskerFirst", true, false}}) {
        SCOPED_TRACE(c.scene);
        // asker_first is copied into the lambda because the builder stays registered after this
        // turn of the loop, when c is gone.
        SceneManager::register_builder(c.scene, [asker_first = c.asker_first](Scene&) {
            if (asker_first) GameObject::create("Asker")->add_component<PathAsker>();
            nav_test::make_yard();
            if (!asker_first) GameObject::create("Asker")->add_component<PathAsker>();
        });
        testing::Sim sim;
        scenes::load(c.scene);
        sim.frames(3);
        EXPECT_EQ(find_object_of_type<PathAsker>()->found, c.found_while_waking);
        NavMeshPath path;
        EXPECT_TRUE(nav::calculate_path(Vec3(-10, 0, 0), Vec3(10, 0, 0), path))
            << "the whole yard is in the mesh";
        EXPECT_TRUE(on_mesh(Vec3(kIslandX, 0, 0)));
        const nav::NavMesh& mesh = NavigationWorld::current().mesh();
        EXPECT_EQ(log::count("Navigation mesh built: " + std::to_string(mesh.tile_count()) + " tiles, " +
                             std::to_string(mesh.polygon_count()) + " polygons"),
                  1);
    }
}

TEST(SceneMesh, LaterObjectsJoinOnlyByARebuild) {
    testing::Sim sim;
    nav_test::nav_box("Ground", Vec3(0, -0.25f, 0), Vec3(40, 0.5f, 40));
    GameObject* walker = sim.object("Walker");
    walker->transform()->set_position(Vec3(-10, 0, 0));
    auto* agent = walker->add_component<NavMeshAgent>();
    // Makes sure there is a mesh before the wall exists. The checks that follow depend on this
    // order, since a wall already present at the build would be part of it.
    ASSERT_TRUE(agent->is_on_nav_mesh());

    // The wall is as long as the ground is deep, z from -20 to 20, so it leaves no way round and
    // cuts the ground in two. The spot at (0, 0, 5) is inside it.
    nav_test::nav_box("Wall", Vec3(0, 1.5f, 0), Vec3(1, 3, 40), /*obstacle=*/true);
    EXPECT_TRUE(on_mesh(Vec3(0, 0, 5))) << "the mesh is the scene's as it was loaded";
    ASSERT_TRUE(nav::rebuild());
    EXPECT_FALSE(on_mesh(Vec3(0, 0, 5)));
    // The agent places itself again on the new mesh; across the wall is now out of reach.
    EXPECT_TRUE(agent->is_on_nav_mesh());
    NavMeshPath path;
    EXPECT_FALSE(agent->calculate_path(Vec3(10, 0, 0), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
}

TEST(SceneMesh, BuildSettingsComeFromTheSettings) {
    testing::Sim sim;
    // Has to be set before rebuild(), which cuts the mesh with the radius. The spots at x = 3.5
    // and 18.5 are each 1.5 m from an edge: on the mesh with the default of 0.5, off it with 2. So
    // these two show that the setting was used.
    settings::set("nav.agent_radius", "2");
    nav_test::make_yard();
    ASSERT_TRUE(nav::rebuild());
    // With a 2 m radius the mesh keeps 2 m from the block's face and the ground's edge.
    EXPECT_FALSE(on_mesh(Vec3(kBlockHalf + 1.5f, 0, 0)));
    EXPECT_TRUE(on_mesh(Vec3(kBlockHalf + 2.5f, 0, 0)));
    EXPECT_FALSE(on_mesh(Vec3(18.5f, 0, 0)));
}

}  // namespace
}  // namespace engine
