#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/media/Mesh.hpp"
#include "engine/media/Renderer.hpp"
#include "game/world/LifeParent.hpp"
#include "game/world/TrafficCity.hpp"
#include "tests/game/world/WorldFixtures.hpp"

using namespace world_test;
using engine::testing::Sim;

namespace {

std::vector<GameObject*> spawned_with_tag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (auto* parent : engine::Runtime::current().find_objects_of_type<LifeParent>())
        if (parent->game_object()->compare_tag(tag)) out.push_back(parent->game_object());
    return out;
}

}  // namespace

TEST(TrafficCity, CarsDriveTheirRingsAndPedestriansWalkTheirs) {
    Sim sim;
    engine::random::seed(2);
    auto* ground = sim.object("Ground");
    ground->add_component<engine::MeshCollider>()->set_mesh(
        {{-200, 0, -200}, {200, 0, -200}, {200, 0, 200}, {-200, 0, 200}}, {0, 2, 1, 0, 3, 2});
    traffic_city::Build({1, 6, 8, false});
    sim.run_for(1.0);
    const auto cars = spawned_with_tag(Tags::TrafficCar);
    const auto walkers = spawned_with_tag(Tags::NPC);
    ASSERT_EQ(cars.size(), 6u);
    ASSERT_EQ(walkers.size(), 8u);
    std::map<GameObject*, Vec3> start;
    for (GameObject* go : cars) start[go] = go->transform()->position();
    for (GameObject* go : walkers) start[go] = go->transform()->position();
    sim.run_for(10.0);
    int cars_moved = 0;
    for (GameObject* go : cars) cars_moved += engine::distance(go->transform()->position(), start[go]) > 20.0f;
    EXPECT_GE(cars_moved, 4);  // a car held behind another may still be waiting
    for (GameObject* go : walkers) {
        EXPECT_GT(engine::distance(go->transform()->position(), start[go]), 5.0f) << go->name();
        EXPECT_LT(std::abs(go->transform()->position().y - 0.15f), 0.01f) << go->name();  // on the sidewalk
    }

    // A pedestrian killed there lies as a ragdoll on the ground.
    GameObject* victim = walkers[0];
    victim->get_component<CivilianHealth>()->DealDamage(1000);
    auto* doll = victim->get_component<CivilianHealth>()->DeathDoll.get();
    ASSERT_TRUE(doll->active_in_hierarchy());
    sim.run_for(4.0);
    for (engine::Transform* part : doll->transform()->children())
        EXPECT_LT(part->position().y, 0.5f) << part->game_object()->name();
}

// The ground lies under every ring with a margin, and no wider: fog is worked out at the corners of the
// Plane mesh's strips, so a ground many times too large shows the fog's colour right under the camera.
TEST(TrafficCity, TheGroundCoversTheRingsWithStripsShortEnoughForTheFog) {
    Sim sim;
    traffic_city::Build({4, 0, 0, true});
    GameObject* ground = GameObject::find("Ground");
    ASSERT_NE(ground, nullptr);
    auto* renderer = ground->get_component<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const engine::MeshPtr mesh = engine::meshes::get(renderer->mesh);
    ASSERT_TRUE(mesh);
    const Vec3 size = mesh->bounds.size() * ground->transform()->local_scale();
    const Vec3 at = ground->transform()->position();
    // Four rings in two columns: centres at 0 and one ring pitch (144 m) apart, 48 m from a centre to its roads.
    for (float corner : {-60.0f, 200.0f}) {
        EXPECT_LT(at.x - size.x / 2, corner);
        EXPECT_GT(at.x + size.x / 2, corner);
        EXPECT_LT(at.z - size.z / 2, corner);
        EXPECT_GT(at.z + size.z / 2, corner);
    }
    EXPECT_LT(size.x / 16, 60.0f) << "ground " << size.x << " m wide";
    EXPECT_LT(size.z / 16, 60.0f) << "ground " << size.z << " m deep";
}
