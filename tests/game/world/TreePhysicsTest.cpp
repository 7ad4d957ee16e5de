/*
 * Follows one tree through its full cycle: standing, knocked over by an animal for 50 points,
 * hidden after three seconds, and restored once the player is far away. Fake level and player
 * objects supply the score and the character whose distance counts. The first strike comes from
 * real physics, while the others are hand-built collisions passed straight to the handler, so each
 * rule can be tested without arranging a crash. The steps share one scene and depend on their
 * order.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/Tags.hpp"
#include "game/world/TreePhysics.hpp"
#include "tests/game/world/WorldFakes.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;

namespace {

// Moves its body at a steady speed, as a running character would.
struct Runner : engine::Behaviour {
    Vec3 velocity{0, 0, 0};
    // The velocity is set again in every physics step, so contact or damping cannot gradually
    // bring the runner to a halt.
    void fixed_update() override { game_object()->get_component<engine::Rigidbody>()->set_velocity(velocity); }
};

}  // namespace

TEST(TreePhysics, ToppledOnceByAnAnimalHiddenAfterThreeSecondsAndStandingAgainWhenThePlayerIsFar) {
    Sim sim;
    auto* level = sim.add<world_test::FakeLevel>("LevelPlay");
    auto* players = sim.add<world_test::FakePlayer>("PlayerManager");
    GameObject* player = sim.object("Robot");
    players->character = player;

    GameObject* tree = sim.object("Tree");
    tree->transform()->set_position({0, 2, 0});
    auto* body = tree->add_component<engine::Rigidbody>();
    body->is_kinematic = true;
    tree->add_component<engine::BoxCollider>()->size = {1, 4, 1};
    auto* capsule = tree->add_component<engine::CapsuleCollider>();
    capsule->set_enabled(false);
    auto* mesh = tree->add_component<engine::MeshRenderer>();
    mesh->mesh = "Tree";
    auto* physics = tree->add_component<TreePhysics>();
    // A frame has to pass first so that the tree's components have started before a collision is
    // delivered.
    sim.frames(1);

    // Something that is no animal bumps it: nothing.
    engine::Collision car;
    GameObject* traffic = sim.object("Car");
    traffic->set_tag(Tags::TrafficCar);
    car.game_object = traffic;
    physics->on_collision_enter(car);
    EXPECT_EQ(level->score, 0);

    // The player's character runs into it.
    GameObject* animal = sim.object("Wolf");
    animal->set_tag(Tags::Animal);
    animal->transform()->set_position({-4, 2, 0});
    auto* animalBody = animal->add_component<engine::Rigidbody>();
    animalBody->use_gravity = false;
    animal->add_component<engine::BoxCollider>()->size = {1, 1, 1};
    animal->add_component<Runner>()->velocity = {10, 0, 0};
    // The wolf's front starts at x = -3.5 and the trunk's near face is at -0.5. Those 3 units take
    // about 0.3 s at speed 10, well within the limit of 1 s.
    ASSERT_TRUE(sim.run_until([&] { return level->score > 0; }, 1.0));
    EXPECT_EQ(level->score, 50);
    EXPECT_TRUE(sim.logged("Wolf"));
    EXPECT_FALSE(body->is_kinematic);
    // With the wolf switched off, no further physical contact can disturb the score or the fallen
    // tree during the timed checks.
    animal->set_active(false);

    // A second strike while it lies there adds nothing.
    engine::Collision again;
    again.game_object = animal;
    physics->on_collision_enter(again);
    EXPECT_EQ(level->score, 50);

    sim.run_for(2.7);
    EXPECT_TRUE(mesh->enabled());
    sim.run_for(0.4);
    EXPECT_FALSE(mesh->enabled());
    EXPECT_FALSE(tree->get_component<engine::BoxCollider>()->enabled());

    // The player near by: it stays hidden. 100 units away (more than 99): back where it stood.
    player->transform()->set_position({60, 0, 0});
    sim.run_for(1.0);
    // The player is about 60 units away here, which is inside the limit, so waiting longer does
    // not bring the tree back.
    EXPECT_FALSE(mesh->enabled());
    player->transform()->set_position({0, 2, 100});
    sim.frames(1);
    EXPECT_TRUE(mesh->enabled());
    EXPECT_TRUE(tree->get_component<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(capsule->enabled());
    EXPECT_TRUE(body->is_kinematic);
    EXPECT_EQ(tree->transform()->position(), Vec3(0, 2, 0));
    sim.run_for(1.0);
    EXPECT_EQ(tree->transform()->position(), Vec3(0, 2, 0));  // it stays up

    // Standing again, it can be knocked over again.
    animal->set_active(true);
    physics->on_collision_enter(again);
    // The same collision that was ignored while the tree lay down now scores again, taking the
    // total from 50 to 100, so the restored tree has dropped its toppled state.
    EXPECT_EQ(level->score, 100);
}
