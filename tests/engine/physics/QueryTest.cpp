#include <gtest/gtest.h>

#include "engine/physics/Physics.hpp"
#include "tests/engine/physics/PhysicsFixtures.hpp"

using namespace physics_test;
namespace physics = engine::physics;
using engine::testing::Sim;

namespace {

// Looking down +Z from the origin: a wall (front face at z = 4.5), then a target sphere at z = 10.
struct QueryTest : ::testing::Test {
    Sim sim;
    engine::GameObject* wall = nullptr;
    engine::GameObject* target = nullptr;

    void SetUp() override {
        wall = object_at(sim, "Wall", {0, 0, 5});
        box(wall, {4, 4, 1});
        wall->set_layer(9);
        target = object_at(sim, "Target", {0, 0, 10});
        target->add_component<engine::SphereCollider>()->radius = 1.0f;
        target->set_layer(8);
    }
};

}  // namespace

TEST_F(QueryTest, ARayMeetsTheWallBeforeItsTarget) {
    auto hit = physics::raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->game_object(), wall);
    EXPECT_EQ(hit->transform.get(), wall->transform());
    EXPECT_FALSE(hit->rigidbody);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    // The shot of a gunman whose mask leaves the wall's layer out reaches the target.
    auto through = physics::raycast({0, 0, 0}, {0, 0, 1}, 100.0f, physics::layer_bit(8));
    ASSERT_TRUE(through);
    EXPECT_EQ(through->collider->game_object(), target);
    EXPECT_NEAR(through->distance, 9.0f, 1e-3f);

    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 4.0f));  // too short
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, -1}));       // the other way
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 0}));        // no direction
}

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
    auto hits = physics::raycast_all({0, 0, 0}, {0, 0, 2});  // the direction's length does not matter
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->game_object(), wall);
    EXPECT_EQ(hits[1].collider->game_object(), target);
    EXPECT_NEAR(hits[1].distance, 9.0f, 1e-3f);
}

TEST_F(QueryTest, LinecastStopsAtItsEnd) {
    auto hit = physics::linecast({0, 0, 0}, target->transform()->position());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->game_object(), wall);
    EXPECT_FALSE(physics::linecast({0, 0, 0}, {0, 0, 4}));
}

TEST_F(QueryTest, TriggersAreHitUnlessTheQueryLeavesThemOut) {
    auto* zone = object_at(sim, "Zone", {0, 0, 2});
    box(zone, {2, 2, 1}, true);
    EXPECT_EQ(physics::raycast({0, 0, 0}, {0, 0, 1})->collider->game_object(), zone);
    EXPECT_EQ(physics::raycast({0, 0, 0}, {0, 0, 1}, physics::infinity, physics::all_layers, false)
                  ->collider->game_object(),
              wall);
    // "Ignore Raycast" is left out unless the mask asks for it.
    zone->set_layer(physics::ignore_raycast_layer);
    EXPECT_EQ(physics::raycast({0, 0, 0}, {0, 0, 1})->collider->game_object(), wall);
    EXPECT_EQ(physics::raycast({0, 0, 0}, {0, 0, 1}, 100.0f, physics::all_layers)->collider->game_object(),
              zone);
}

TEST_F(QueryTest, NewCollidersAreSeenAtOnceAndMovesAfterTheNextStep) {
    // Made, then placed and sized, in this frame: found where it was put.
    auto* post = sim.object("Post");
    auto* post_box = box(post, {1, 1, 1});
    post->transform()->set_position({0, 0, 2});
    post_box->size = {1, 1, 2};
    EXPECT_NEAR(physics::raycast({0, 0, 0}, {0, 0, 1})->distance, 1.0f, 1e-3f);
    post_box->set_enabled(false);  // leaving (and joining) takes effect at once
    EXPECT_EQ(physics::raycast({0, 0, 0}, {0, 0, 1})->collider->game_object(), wall);

    // A collider already in the world is taken in at the next fixed step, or when asked.
    wall->transform()->set_position({0, 0, 3});
    EXPECT_NEAR(physics::raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-3f);
    physics::sync_transforms();
    EXPECT_NEAR(physics::raycast({0, 0, 0}, {0, 0, 1})->distance, 2.5f, 1e-3f);
    wall->get_component<engine::BoxCollider>()->size = {4, 4, 3};
    sim.run_for(0.05);
    EXPECT_NEAR(physics::raycast({0, 0, 0}, {0, 0, 1})->distance, 1.5f, 1e-3f);
}

TEST_F(QueryTest, SweptShapesStopWhereTheyFirstTouch) {
    auto sphere = physics::sphere_cast({0, 0, 0}, 0.5f, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->collider->game_object(), wall);
    EXPECT_NEAR(sphere->distance, 4.0f, 0.02f);
    EXPECT_NEAR(sphere->point.z, 4.5f, 0.02f);

    // A box turned 45 degrees reaches the wall with its corner, 0.5 * sqrt(2) ahead of its centre.
    auto turned =
        physics::box_cast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, engine::euler(0, 45, 0), 100.0f);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->distance, 4.5f - 0.7071f, 0.02f);

    // Beside the wall the sphere passes; the target is on the same line and is hit.
    auto side = physics::sphere_cast({3, 0, 0}, 0.5f, {0, 0, 1});
    EXPECT_FALSE(side);
    target->transform()->set_position({3, 0, 10});
    physics::sync_transforms();
    side = physics::sphere_cast({3, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(side);
    EXPECT_EQ(side->collider->game_object(), target);
    EXPECT_NEAR(side->distance, 8.5f, 0.02f);
}

TEST(Overlap, SphereReturnsTheCollidersOnTheMaskInCreationOrder) {
    Sim sim;
    struct Spot {
        const char* name;
        Vec3 at;
        int layer;
        bool trigger;
    };
    const std::vector<Spot> spots = {
        {"Near8", {2, 0, 0}, 8, false},   {"Near9", {0, 2, 0}, 9, false},     {"Far8", {20, 0, 0}, 8, false},
        {"Trigger8", {0, 0, 2}, 8, true}, {"Edge8", {-4.9f, 0, 0}, 8, false},
    };
    for (const Spot& s : spots) {
        auto* go = object_at(sim, s.name, s.at);
        go->set_layer(s.layer);
        box(go, {0.5f, 0.5f, 0.5f}, s.trigger);
    }
    auto names = [](const std::vector<engine::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->game_object()->name());
        return out;
    };
    EXPECT_EQ(names(physics::overlap_sphere({0, 0, 0}, 5.0f, physics::layer_bit(8))),
              (std::vector<std::string>{"Near8", "Trigger8", "Edge8"}));
    EXPECT_EQ(names(physics::overlap_sphere({0, 0, 0}, 5.0f, physics::layer_bit(8), false)),
              (std::vector<std::string>{"Near8", "Edge8"}));
    EXPECT_EQ(names(physics::overlap_sphere({0, 0, 0}, 5.0f)),
              (std::vector<std::string>{"Near8", "Near9", "Trigger8", "Edge8"}));
    EXPECT_TRUE(physics::overlap_sphere({0, 0, 0}, 1.0f).empty());
}

TEST(QueryCompound, AChildColliderIsHitAsPartOfItsBody) {
    Sim sim;
    auto* car = object_at(sim, "Car", {0, 0, 0});
    auto* car_body = body(car, /*kinematic=*/true);
    box(car, {1, 1, 1});
    auto* roof = car->create_child("Roof");
    roof->transform()->set_local_position({0, 2, 0});
    roof->set_layer(8);
    auto* roof_box = box(roof, {1, 1, 1});

    auto hit = physics::raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), roof_box);
    EXPECT_EQ(hit->rigidbody.get(), car_body);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    // Layers are the colliders' own, even within one body.
    auto below = physics::raycast({0, 10, 0}, {0, -1, 0}, 100.0f, ~physics::layer_bit(8));
    ASSERT_TRUE(below);
    EXPECT_EQ(below->collider->game_object(), car);
    EXPECT_NEAR(below->distance, 9.5f, 1e-3f);
    // The body carries its children along.
    car->transform()->set_position({5, 0, 0});
    sim.run_for(0.05);
    EXPECT_FALSE(physics::raycast({0, 10, 0}, {0, -1, 0}));
    EXPECT_NEAR(roof_box->bounds().center.x, 5.0f, 1e-4f);
}
