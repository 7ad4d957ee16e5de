#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Physics.hpp"
#include "tests/engine/physics/PhysicsFixtures.hpp"

using namespace physics_test;
namespace physics = engine::physics;
using engine::testing::Sim;

namespace {

// Changes its object once, in the frame update after it is armed: what a game script does.
struct Script : engine::Behaviour {
    std::function<void(engine::GameObject*)> change;
    bool armed = false;
    void update() override {
        if (armed && change) change(game_object());
        armed = false;
    }
};

// Where a ray straight down at (x, z) meets the world, or -100 when it meets nothing.
float top_at(float x, float z) {
    auto hit = physics::raycast({x, 20, z}, {0, -1, 0});
    return hit ? hit->point.y : -100.0f;
}

// One frame of one fixed step: physics steps first, then the frame's updates run.
void frame(Sim& sim) {
    sim.runtime().step(sim.runtime().time_state().fixed_delta);
}

}  // namespace

// A static collider left alone for a while, then changed by a script: the next step takes it in.
TEST(StaticColliders, AScriptsChangeToALongStillColliderTakesEffectAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject*)> change;
        Vec3 probe;  // x, z of the ray and the height it should meet afterwards
    };
    const std::vector<Case> cases = {
        {"box grown", [](engine::GameObject* go) { go->get_component<engine::BoxCollider>()->size = {1, 4, 1}; },
         {0, 2, 0}},
        {"box centre moved",
         [](engine::GameObject* go) { go->get_component<engine::BoxCollider>()->center = {3, 0, 0}; }, {3, 0.5f, 0}},
        {"box turned trigger and back",
         [](engine::GameObject* go) {
             auto* b = go->get_component<engine::BoxCollider>();
             b->size = {1, 3, 1};
             b->is_trigger = !b->is_trigger;
             b->is_trigger = !b->is_trigger;
         },
         {0, 1.5f, 0}},
        {"moved to another layer and grown",
         [](engine::GameObject* go) {
             go->set_layer(5);
             go->get_component<engine::BoxCollider>()->size = {1, 5, 1};
         },
         {0, 2.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        auto* post = object_at(sim, "Post", {0, 0, 0});
        box(post, {1, 1, 1});
        auto* script = post->add_component<Script>();
        script->change = c.change;
        sim.run_for(1.0);
        EXPECT_NEAR(top_at(0, 0), 0.5f, 0.01f);
        script->armed = true;
        frame(sim);  // the script changes it after this frame's step
        frame(sim);
        EXPECT_NEAR(top_at(c.probe.x, c.probe.z), c.probe.y, 0.01f);
    }
}

// A sphere's radius grown by a script reaches a body waiting beside it: the pair begins at the next step.
TEST(StaticColliders, AGrownTriggerVolumeMeetsTheBodyBesideIt) {
    std::vector<std::string> log;  // outlives the objects that write to it
    Sim sim;
    auto* zone = object_at(sim, "Zone", {0, 0, 0});
    auto* sphere = zone->add_component<engine::SphereCollider>();
    sphere->radius = 0.5f;
    sphere->is_trigger = true;
    auto* car = object_at(sim, "Car", {2, 0, 0});
    body(car, /*kinematic=*/true);
    box(car, {1, 1, 1});
    car->add_component<Recorder>()->log = &log;
    sim.run_for(1.0);
    EXPECT_EQ(count_of(log, "Car trigger_enter Zone"), 0);
    sphere->radius = 2.0f;
    frame(sim);
    EXPECT_EQ(count_of(log, "Car trigger_enter Zone"), 1);
}

// A static collider moved again after standing still, by itself or by an ancestor, is found where it went.
TEST(StaticColliders, AMovedStaticColliderIsSeenAfterStandingStill) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject* root, engine::GameObject* post)> move;
        Vec3 probe;  // x, z of the ray and the height it should meet afterwards
    };
    const std::vector<Case> cases = {
        {"moved itself", [](engine::GameObject*, engine::GameObject* p) { p->transform()->set_position({5, 0, 0}); },
         {5, 0.5f, 0}},
        {"lifted by its parent",
         [](engine::GameObject* r, engine::GameObject*) { r->transform()->set_position({0, 2, 0}); }, {0, 2.5f, 0}},
        {"scaled by its parent",
         [](engine::GameObject* r, engine::GameObject*) { r->transform()->set_local_scale({1, 3, 1}); },
         {0, 1.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        auto* root = object_at(sim, "Block", {0, 0, 0});
        auto* post = root->create_child("Post");
        box(post, {1, 1, 1});
        sim.run_for(1.0);
        // A first move, taken in; then it stands still for a while before the move looked at.
        root->transform()->set_position({0, 0, 0.5f});
        root->transform()->set_position({0, 0, 0});
        sim.run_for(1.0);
        EXPECT_NEAR(top_at(0, 0), 0.5f, 0.01f);
        c.move(root, post);
        frame(sim);
        EXPECT_NEAR(top_at(c.probe.x, c.probe.z), c.probe.y, 0.01f);
    }
}

// A still collider that comes to belong to a body (one added above it) moves with the body.
TEST(StaticColliders, AStillColliderABodyTakesOnMovesWithIt) {
    Sim sim;
    auto* cart = object_at(sim, "Cart", {0, 0, 0});
    auto* post = cart->create_child("Post");
    box(post, {1, 1, 1});
    sim.run_for(1.0);
    auto* wheels = body(cart, /*kinematic=*/true);
    frame(sim);
    wheels->move_position({6, 0, 0});
    frame(sim);
    auto hit = physics::raycast({6, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody.get(), wheels);
    EXPECT_NEAR(hit->point.y, 0.5f, 0.01f);
    EXPECT_FALSE(physics::raycast({0, 20, 0}, {0, -1, 0}));
}

// Still colliders sharing an object, or going while their object moves: the rest follow, nothing stays.
TEST(StaticColliders, StillCollidersThatLeaveLeaveNothingBehind) {
    struct Case {
        const char* name;
        bool sphere_stays;  // the object's other collider
    };
    for (const Case& c : {Case{"one of two leaves, then the object moves", true},
                          Case{"the object moves, then goes before the step", false}}) {
        SCOPED_TRACE(c.name);
        Sim sim;
        auto* block = object_at(sim, "Block", {0, 0, 0});
        auto* post = block->create_child("Post");
        auto* b = box(post, {1, 1, 1});
        auto* ball = post->add_component<engine::SphereCollider>();
        ball->center = {0, 2, 0};
        sim.run_for(1.0);
        if (c.sphere_stays) {
            engine::destroy_immediate(b);
            block->transform()->set_position({4, 0, 0});
        } else {
            block->transform()->set_position({4, 0, 0});
            engine::destroy_immediate(post);
        }
        frame(sim);
        frame(sim);
        EXPECT_FALSE(physics::raycast({0, 20, 0}, {0, -1, 0}));
        auto hit = physics::raycast({4, 20, 0}, {0, -1, 0});
        ASSERT_EQ(static_cast<bool>(hit), c.sphere_stays);
        if (hit) {
            EXPECT_NEAR(hit->point.y, 2.5f, 0.01f);
        }
    }
}
