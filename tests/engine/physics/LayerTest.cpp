/*
 * Checks which colliders may touch, how surface materials combine, and whether the physics world
 * keeps up when colliders, bodies or their ancestors change. The tests build a small scene in a
 * fresh Sim, run it long enough for the fixed steps to take it in, change something, and then read
 * callback counts, a shared log, the pair count or a ray or overlap query. Layer rules are set
 * through free functions rather than on an object, so they are set after the Sim exists, and a new
 * Sim is expected to start with none. The table-driven tests build a new Sim per case, so that no
 * case inherits another's bodies or rules.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/FieldJson.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsSettings.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "tests/engine/physics/PhysicsFixtures.hpp"

using namespace physics_test;
namespace physics = engine::physics;
using engine::testing::Sim;

namespace {

// Layer numbers, which must lie in 0 to 31. They differ from each other and from layer 0, so a
// rule about one pair leaves the others alone.
constexpr int kTraffic = 8;
constexpr int kPedestrians = 9;
constexpr int kVolumes = 10;

// A recorder that only listens to triggers: what a volume's behaviour looks like.
struct TriggerCount : engine::Behaviour {
    // Running totals that are not reset between phases of a test, so later checks expect the sum
    // so far, such as a second enter giving 2.
    int enters = 0, stays = 0, exits = 0;
    void on_trigger_enter(engine::Collider&) override { ++enters; }
    void on_trigger_stay(engine::Collider&) override { ++stays; }
    void on_trigger_exit(engine::Collider&) override { ++exits; }
};

}  // namespace

TEST(LayerMatrix, LayersThatDoNotMeetNeverTouchButQueriesStillSeeThem) {
    struct Case {
        const char* name;
        bool a_trigger;
        int a_body;  // 0 none, 1 kinematic, 2 dynamic
        int b_body;
        bool ignored;  // the two layers are told not to meet
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"trigger volume and car, layers meet", true, 0, 1, false, "A trigger_enter B"},
        {"trigger volume and car, layers ignored", true, 0, 1, true, ""},
        {"car and pedestrian, layers meet", false, 2, 1, false, "A collision_enter B"},
        {"car and pedestrian, layers ignored", false, 2, 1, true, ""},
    };
    // The third case expects layers to meet that the second told to ignore each other, so it also
    // fails if a rule outlives its Sim.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before sim and so destroyed after it: the recorders keep a raw pointer to this
        // vector and can still write to it while the scene is torn down.
        std::vector<std::string> log;
        Sim sim;
        if (c.ignored) physics::ignore_layer_collision(kTraffic, kPedestrians);
        auto make = [&](const char* name, bool trigger, int kind, const Vec3& at, int layer) {
            auto* go = object_at(sim, name, at);
            go->set_layer(layer);
            // Kind 0 adds no Rigidbody at all, which leaves a static collider. Gravity is off so
            // that a dynamic A does not fall away from B.
            if (kind) body(go, kind == 1, /*gravity=*/false);
            box(go, {1, 1, 1}, trigger);
            go->add_component<Recorder>()->log = &log;
            return go;
        };
        make("A", c.a_trigger, c.a_body, {0, 0, 0}, kTraffic);
        // Unit boxes centred at x = 0 and x = 0.5 share the stretch from 0 to 0.5, so they overlap
        // from the first step and nothing has to move to make contact.
        make("B", false, c.b_body, {0.5f, 0, 0}, kPedestrians);
        sim.run_for(0.1);
        // Only the first entry is compared, since stays and B's own callbacks may follow it. The
        // empty case is handled apart because front() on an empty vector is undefined.
        EXPECT_EQ(log.empty() ? std::string() : log.front(), c.expected);
        // Asked with the layers in the opposite order to the call that set them: the rule has to
        // be symmetric.
        EXPECT_EQ(physics::get_ignore_layer_collision(kPedestrians, kTraffic), c.ignored);
        // Queries go by their masks alone.
        const auto hits = physics::overlap_sphere({0.25f, 0, 0}, 0.1f);
        // The probe covers x from 0.15 to 0.35, inside the stretch both boxes start out sharing,
        // so it finds both whether or not their layers meet.
        EXPECT_EQ(hits.size(), 2u);
    }
}

TEST(LayerMatrix, IgnoringTouchingLayersEndsThePairAndMeetingAgainEntersAgain) {
    Sim sim;
    auto* zone = object_at(sim, "Zone", {0, 0, 0});
    zone->set_layer(kVolumes);
    box(zone, {2, 2, 2}, true);
    auto* count = zone->add_component<TriggerCount>();
    auto* car = object_at(sim, "Car", {0, 0, 0});
    car->set_layer(kTraffic);
    body(car, /*kinematic=*/true);
    box(car, {1, 1, 1});
    sim.run_for(0.1);
    ASSERT_EQ(count->enters, 1);

    physics::ignore_layer_collision(kVolumes, kTraffic);
    sim.run_for(0.1);
    EXPECT_EQ(count->exits, 1);
    // Taken after the exit, because stays were counted while the pair still touched. Only growth
    // from here on would mean the ended pair is still reported.
    const int stays = count->stays;
    sim.run_for(0.1);
    EXPECT_EQ(count->stays, stays);
    // The pair has to be gone from the world, not merely silent.
    EXPECT_EQ(engine::PhysicsWorld::current().pair_count(), 0u);

    // Passing false lets the layers meet again. The car has not moved and still overlaps the zone,
    // so the pair must begin anew with a second enter.
    physics::ignore_layer_collision(kVolumes, kTraffic, false);
    sim.run_for(0.1);
    EXPECT_EQ(count->enters, 2);

    // Moving the car to a layer that does not meet the zone's ends the pair as well.
    physics::ignore_layer_collision(kVolumes, kPedestrians);
    // The rule set just before does not concern the car while it is on kTraffic, so it is this
    // change of layer that ends the pair.
    car->set_layer(kPedestrians);
    sim.run_for(0.1);
    EXPECT_EQ(count->exits, 2);
}

TEST(LayerMatrix, SceneSettingsHoldWhileEnabledAndBadLayersAreLogged) {
    Sim sim;
    auto* settings = sim.add<engine::PhysicsSettings>("Physics");
    EXPECT_FALSE(physics::get_ignore_layer_collision(kTraffic, kPedestrians));

    // As a scene document gives it.
    const auto fields = engine::list_fields(*settings);
    // The name used in documents differs from the C++ member's spelling, so renaming the field
    // would break saved scenes even if the code still compiled.
    ASSERT_EQ(fields.size(), 1u);
    ASSERT_EQ(fields[0].name, "ignoredLayerPairs");
    // The second pair names layer 40, beyond the last layer, 31. It must be dropped alone: the
    // first pair still holds, and the mask of kVolumes keeps all its bits.
    settings->ignored_layer_pairs = {{kTraffic, kPedestrians}, {kVolumes, 40}};
    // The list is filled in after the component was added, so it is handed over to the layer rules
    // explicitly.
    settings->apply();
    EXPECT_TRUE(physics::get_ignore_layer_collision(kPedestrians, kTraffic));
    EXPECT_EQ(physics::layer_collision_mask(kTraffic), ~physics::layer_bit(kPedestrians));
    EXPECT_EQ(physics::layer_collision_mask(kVolumes), physics::all_layers);
    EXPECT_TRUE(sim.logged("Physics: PhysicsSettings names layer 40, which is not a layer (0 to 31); it is left out"));

    // No step runs between these calls and the checks, so disabling must withdraw the pairs at
    // once, and enabling must restore them without another apply().
    settings->set_enabled(false);
    EXPECT_FALSE(physics::get_ignore_layer_collision(kTraffic, kPedestrians));
    settings->set_enabled(true);
    EXPECT_TRUE(physics::get_ignore_layer_collision(kTraffic, kPedestrians));
}

TEST(LayerMatrix, ABodysCollidersMeetByTheirOwnLayers) {
    // A car whose low skirt sits on a layer the ground ignores: the skirt sinks in, the body rests
    // on its upper box.
    std::vector<std::string> log;  // outlives the runtime, whose teardown still reports exits
    Sim sim;
    // Neither the ground nor the car is given a layer, so the test relies on objects starting on
    // layer 0.
    physics::ignore_layer_collision(0, kPedestrians);
    auto* ground = object_at(sim, "Ground", {0, -0.5f, 0});
    box(ground, {20, 1, 20});
    auto* car = object_at(sim, "Car", {0, 3, 0});
    body(car, /*kinematic=*/false);
    box(car, {2, 1, 4});
    auto* skirt = car->create_child("Skirt");
    skirt->set_layer(kPedestrians);
    // The skirt reaches from 1.5 to 0.5 below the car's origin. If it collided, the car would come
    // to rest at y = 1.5; resting on the upper box, which reaches 0.5 down, gives y = 0.5, with
    // the skirt wholly inside the ground slab.
    skirt->transform()->set_local_position({0, -1, 0});
    box(skirt, {1, 1, 1});
    car->add_component<Recorder>()->log = &log;
    sim.run_for(2.0);
    EXPECT_NEAR(car->transform()->position().y, 0.5f, 0.1f);
    // Recorder logs an enter and stores the collision in the same callback, so a count above zero
    // also means the loop below has something to check.
    EXPECT_GT(count_of(log, "Car collision_enter Ground"), 0);
    for (const auto& c : car->get_component<Recorder>()->collisions)
        EXPECT_EQ(c.collider.get(), ground->get_component<engine::BoxCollider>());
}

TEST(Materials, FrictionCombinesByTheStrongerRule) {
    using C = engine::PhysicsMaterialCombine;
    struct Case {
        const char* name;
        float box_friction;
        C box_combine;
        float ground_friction;
        C ground_combine;
        bool stops;  // within 1.5 s from 5 m/s
    };
    const std::vector<Case> cases = {
        {"average of 1 and 0", 1.0f, C::Average, 0.0f, C::Average, true},
        {"minimum wins over average", 1.0f, C::Minimum, 0.0f, C::Average, false},
        {"multiply by nothing", 1.0f, C::Multiply, 0.0f, C::Average, false},
        {"maximum wins over multiply", 0.0f, C::Multiply, 1.0f, C::Maximum, true},
        {"ice on ice", 0.0f, C::Average, 0.0f, C::Average, false},
    };
    // Average gives (1 + 0) / 2 = 0.5, which under gravity of about 10 m/s² slows 5 m/s to rest in
    // about 1 s. Minimum and multiply give 0, so the crate keeps sliding. In the mixed cases the
    // weaker rule would give the opposite outcome: multiply in the maximum case would be 0 * 1 = 0
    // and never stop the crate.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        auto* ground = object_at(sim, "Ground", {0, -0.5f, 0});
        // Wide enough that a crate sliding for 1.5 s at 5 m/s, 7.5 m in all, stays on it.
        auto* g = box(ground, {200, 1, 200});
        g->material.friction = c.ground_friction;
        g->material.friction_combine = c.ground_combine;
        auto* crate = object_at(sim, "Crate", {0, 0.5f, 0});
        auto* rb = body(crate, /*kinematic=*/false);
        auto* b = box(crate, {1, 1, 1});
        b->material.friction = c.box_friction;
        b->material.friction_combine = c.box_combine;
        sim.run_for(0.2);  // settle on the ground
        rb->set_velocity({5, 0, 0});
        sim.run_for(1.5);
        const float speed = glm::length(rb->velocity());
        if (c.stops)
            EXPECT_LT(speed, 0.5f);
        else
            EXPECT_GT(speed, 4.5f);
    }
}

TEST(Materials, ABouncyBallComesBackUpAndADeadOneStays) {
    using C = engine::PhysicsMaterialCombine;
    struct Case {
        const char* name;
        float bounciness;
        C combine;
        bool bounces;
    };
    const std::vector<Case> cases = {
        {"bouncy ball, maximum", 0.9f, C::Maximum, true},
        {"bouncy ball averaged with a dead ground", 0.9f, C::Average, true},
        {"bouncy ball, minimum with a dead ground", 0.9f, C::Minimum, false},
        {"dead ball", 0.0f, C::Average, false},
    };
    // The ground keeps its default material, bounciness 0. Averaging gives 0.45, and the rebound
    // height goes with its square: 0.2025 * 2.5 m is about 0.5 m, so the centre peaks near y = 1.
    // With 0.9 it peaks near 2.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        auto* ground = object_at(sim, "Ground", {0, -0.5f, 0});
        box(ground, {20, 1, 20});
        auto* ball = object_at(sim, "Ball", {0, 3, 0});
        body(ball, /*kinematic=*/false);
        auto* sphere = ball->add_component<engine::SphereCollider>();
        sphere->material.bounciness = c.bounciness;
        sphere->material.bounce_combine = c.combine;
        // Down to the ground (2.5 m: about 0.7 s), then look for the highest point after it.
        ASSERT_TRUE(sim.run_until([&] { return ball->get_component<engine::Rigidbody>()->velocity().y > 0.5f ||
                                               sim.runtime().time_state().fixed_step_count > 60; },
                                  3.0));
        // Measured only after the landing, or the starting height of 3 would count as a bounce. A
        // dead ball never moves upward fast enough to end the wait above, which is why the wait
        // also ends after 60 fixed steps.
        float highest = 0;
        for (int i = 0; i < 60; ++i) {
            sim.step();
            highest = std::max(highest, ball->transform()->position().y);
        }
        // A ball at rest has its centre at 0.5, so 0.6 leaves room for solver error while 0.8
        // stays below the averaged bounce.
        if (c.bounces)
            EXPECT_GT(highest, 0.8f);
        else
            EXPECT_LT(highest, 0.6f);
    }
}

TEST(Materials, CopiesAndDocumentsCarryTheMaterial) {
    Sim sim;
    auto* tmpl = engine::templates::create("Bumper");
    auto* b = box(tmpl, {1, 1, 1});
    // Four different values, so a copy that dropped or swapped a field would not compare equal.
    b->material = {0.1f, 0.8f, engine::PhysicsMaterialCombine::Minimum, engine::PhysicsMaterialCombine::Maximum};
    auto* copy = engine::instantiate(tmpl);
    EXPECT_EQ(copy->get_component<engine::BoxCollider>()->material, b->material);

    bool described = false;
    for (const auto& f : engine::list_fields(*b)) described = described || f.name == "material";
    EXPECT_TRUE(described);
    std::vector<std::string> names;
    for (const auto& f : engine::list_fields(b->material)) names.push_back(f.name);
    // Compares the order as well as the names.
    EXPECT_EQ(names, (std::vector<std::string>{"friction", "bounciness", "frictionCombine", "bounceCombine"}));
}

TEST(Listeners, PairsNobodyListensToAreNotKeptAndAListenerAddedLaterIsEntered) {
    Sim sim;
    auto* zone = object_at(sim, "Zone", {0, 0, 0});
    box(zone, {2, 2, 2}, true);
    auto* car = object_at(sim, "Car", {0, 0, 0});
    body(car, /*kinematic=*/true);
    box(car, {1, 1, 1});
    sim.run_for(0.1);
    // The two overlap, but neither object has a behaviour to call, so no pair is stored.
    EXPECT_EQ(engine::PhysicsWorld::current().pair_count(), 0u);

    // On the car's side: the zone's own behaviours still get nothing, the car's get everything.
    auto* on_car = car->add_component<TriggerCount>();
    // The overlap is older than the listener, which must still get an enter first rather than only
    // stays.
    sim.run_for(0.1);
    EXPECT_EQ(on_car->enters, 1);
    EXPECT_GT(on_car->stays, 1);
    EXPECT_EQ(engine::PhysicsWorld::current().pair_count(), 1u);
    zone->set_active(false);
    // Checked without running a step: deactivating the zone reports the exit at once.
    EXPECT_EQ(on_car->exits, 1);

    // A listener that goes away while its pair touches takes the pair with it.
    zone->set_active(true);
    sim.run_for(0.1);
    EXPECT_EQ(on_car->enters, 2);
    // The counter must not be read through on_car after this, so only the world's pair count is
    // checked.
    engine::destroy(on_car);
    sim.run_for(0.1);
    EXPECT_EQ(engine::PhysicsWorld::current().pair_count(), 0u);
}

TEST(BodyShapes, ALoneColliderBodyTakesLaterCollidersAndOffsets) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject*)> change;
        float top;  // where a ray from above meets the body afterwards
    };
    const std::vector<Case> cases = {
        {"centre moved up", [](engine::GameObject* go) { go->get_component<engine::BoxCollider>()->center = {0, 1, 0}; },
         1.5f},
        {"child collider added above",
         [](engine::GameObject* go) {
             auto* roof = go->create_child("Roof");
             roof->transform()->set_local_position({0, 2, 0});
             // The roof has no Rigidbody of its own, so it joins the car's body; its top is at 2 +
             // 0.5 = 2.5.
             box(roof, {1, 1, 1});
         },
         2.5f},
        {"second collider on the object", [](engine::GameObject* go) { box(go, {1, 4, 1}); }, 2.0f},
        {"scaled", [](engine::GameObject* go) { go->transform()->set_local_scale({1, 3, 1}); }, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        auto* car = object_at(sim, "Car", {0, 0, 0});
        body(car, /*kinematic=*/true);
        box(car, {1, 1, 1});
        // Lets the body enter the world with its single box first, so the change meets an existing
        // shape instead of being part of the first build.
        sim.run_for(0.05);
        auto hit = physics::raycast({0, 10, 0}, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, 0.5f, 0.01f);
        c.change(car);
        sim.run_for(0.05);
        hit = physics::raycast({0, 10, 0}, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, c.top, 0.01f);
        // Holds for the child's collider too: a hit on the roof reports the car's body.
        EXPECT_EQ(hit->rigidbody.get(), car->get_component<engine::Rigidbody>());
    }
}

TEST(Moves, ACollidersAncestorsMovingMoveItToo) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject* root, engine::GameObject* other)> move;
        Vec3 probe;  // where the sign is afterwards
    };
    const std::vector<Case> cases = {
        {"root moved", [](engine::GameObject* r, engine::GameObject*) { r->transform()->set_position({10, 0, 0}); },
         {10, 1, 0}},
        {"root turned",
         [](engine::GameObject* r, engine::GameObject*) { r->transform()->set_rotation(engine::euler({0, 0, 90})); },
         {-1, 0, 0}},
        {"root scaled", [](engine::GameObject* r, engine::GameObject*) { r->transform()->set_local_scale({1, 5, 1}); },
         {0, 5, 0}},
        {"reparented",
         [](engine::GameObject* r, engine::GameObject* o) {
             // With world_position_stays false, Post keeps its local offset of zero and lands on
             // Other at x = -10, which puts the sign at (-10, 1, 0).
             r->transform()->find("Post")->set_parent(o->transform(), /*world_position_stays=*/false);
         },
         {-10, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        auto* root = object_at(sim, "Root", {0, 0, 0});
        auto* post = root->create_child("Post");
        auto* sign = post->create_child("Sign");
        sign->transform()->set_local_position({0, 1, 0});
        // The sign's radius and the probe's 0.1 reach 0.35 together, while each probe point is at
        // least 1 away from the old place, so a collider left behind cannot pass for a moved one.
        sign->add_component<engine::SphereCollider>()->radius = 0.25f;
        auto* other = object_at(sim, "Other", {-10, 0, 0});
        sim.run_for(0.05);
        ASSERT_EQ(physics::overlap_sphere({0, 1, 0}, 0.1f).size(), 1u);
        c.move(root, other);
        sim.run_for(0.05);
        EXPECT_EQ(physics::overlap_sphere(c.probe, 0.1f).size(), 1u);
    }
}

TEST(Moves, ABodyBelowAMovedBodyIsTakenInWhereTheMoveLeftIt) {
    Sim sim;
    auto* truck = object_at(sim, "Truck", {0, 0, 0});
    auto* trailer = truck->create_child("Trailer");
    trailer->transform()->set_local_position({0, 0, -6});
    body(trailer, /*kinematic=*/true);  // the older body: first in the world's list
    box(trailer, {2, 1, 4});
    // Added after the trailer's body on purpose: going through the bodies in order reaches the
    // trailer before its parent has moved.
    auto* truck_body = body(truck, /*kinematic=*/true);
    box(truck, {2, 1, 4});
    sim.run_for(0.05);
    truck_body->move_position({20, 0, 0});
    // Exactly one step, since a second would let a trailer that lags one step behind catch up and
    // hide it.
    sim.runtime().step(sim.runtime().time_state().fixed_delta);  // one fixed step
    // The trailer's body followed its parent's move within the step that made it.
    auto hit = physics::raycast({20, 10, -6}, {0, -1, 0});
    // The trailer's box spans z from -8 to -4 and the truck's from -2 to 2, so a ray at z = -6 can
    // only meet the trailer.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody.get(), trailer->get_component<engine::Rigidbody>());
    EXPECT_NEAR(hit->point.y, 0.5f, 0.01f);
}
