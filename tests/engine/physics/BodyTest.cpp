/*
 * Sets up small scenes in a Sim, lets them run and checks what comes out of the physics world:
 * positions, velocities, contacts, ray hits and log lines. Each test, or each case where a test
 * loops, has its own Sim, so no bodies carry over. run_for and run_until advance the whole
 * simulation, while one_step advances only the physics world by 0.02 s, for checks that need an
 * exact number of steps. Some changes count at once and others at the next step or query, so the
 * order of change, step and check matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Template.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "tests/engine/physics/PhysicsFixtures.hpp"

using namespace physics_test;
using engine::ForceMode;
using engine::RigidbodyConstraints;
using engine::testing::Sim;

namespace {

// One fixed step of the world on its own, for exact velocity sums.
void one_step() {
    engine::PhysicsWorld::current().step(0.02f);
}

}  // namespace

TEST(Falling, ADynamicBoxLandsOnAMeshGroundAndComesToRest) {
    Sim sim;
    auto* ground = object_at(sim, "Ground", {0, 0, 0});
    flat_ground(*ground->add_component<engine::MeshCollider>(), 20.0f);
    auto* crate = object_at(sim, "Crate", {0, 3, 0});
    auto* crate_body = body(crate, /*kinematic=*/false, /*gravity=*/true, 5.0f);
    box(crate, {1, 1, 1});

    sim.run_for(0.5);
    EXPECT_LT(crate->transform()->position().y, 2.0f);  // falling, and the transform follows
    sim.run_for(3.0);
    // The ground lies at y = 0, so the crate, 1 unit high, rests with its centre at 0.5.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate->transform()->position().x, 0.0f, 0.01f);
    EXPECT_LT(glm::length(crate_body->velocity()), 0.05f);
    EXPECT_LT(engine::angle(crate->transform()->rotation(), engine::identity_rotation()), 1.0f);
    // Falling asleep takes some time after coming to rest, so it gets up to 5 more seconds; the
    // height is then checked again for drift.
    EXPECT_TRUE(sim.run_until([&] { return crate_body->is_sleeping(); }, 5.0));
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
}

TEST(Falling, CollisionEnterCarriesTheContactPointNormalAndImpactVelocity) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still reports exits
    Sim sim;
    auto* ground = object_at(sim, "Ground", {0, -0.5f, 0});
    // The top of the ground is at -0.5 + 0.5 = 0 and the ball's lowest point starts at 2 - 0.5 =
    // 1.5, so they meet at (1, 0, 0).
    box(ground, {20, 1, 20});
    auto* ground_rec = ground->add_component<Recorder>();
    ground_rec->log = &log;
    auto* ball = object_at(sim, "Ball", {1, 2, 0});
    body(ball, /*kinematic=*/false);
    ball->add_component<engine::SphereCollider>()->radius = 0.5f;
    auto* ball_rec = ball->add_component<Recorder>();
    ball_rec->log = &log;

    ASSERT_TRUE(sim.run_until([&] { return !ball_rec->collisions.empty(); }, 2.0));
    EXPECT_EQ(log.front(), "Ground collision_enter Ball");  // the older collider's side first
    const engine::Collision& c = ball_rec->collisions.front();
    EXPECT_EQ(c.game_object.get(), ground);
    EXPECT_EQ(c.collider.get(), ground->get_component<engine::BoxCollider>());
    // The ground has a collider but no Rigidbody, so this reference is empty on the ball's side of
    // the report.
    EXPECT_FALSE(c.rigidbody);
    ASSERT_GE(c.contact_count(), 1);
    EXPECT_NEAR(c.contacts[0].point.x, 1.0f, 0.02f);
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(c.contacts[0].normal.y, 0.99f);  // from the ground toward the ball
    // Fallen 1.5 units: about 5.4 units a second, downward, so the ground comes up at the ball.
    EXPECT_NEAR(c.relative_velocity.y, 5.4f, 0.3f);

    // The same contact seen from the ground: the normal and the relative velocity change sign, and
    // the rigidbody is set because the ball has one.
    const engine::Collision& g = ground_rec->collisions.front();
    EXPECT_EQ(g.game_object.get(), ball);
    EXPECT_EQ(g.rigidbody.get(), ball->get_component<engine::Rigidbody>());
    EXPECT_LT(g.contacts[0].normal.y, -0.99f);
    EXPECT_NEAR(g.relative_velocity.y, -5.4f, 0.3f);

    sim.run_for(0.5);
    EXPECT_GT(count_of(log, "Ball collision_stay Ground"), 0);
    // Lifted out of contact, the ball needs nearly a second to fall back, so the 0.1 s below can
    // hold the exit but no second landing.
    ball->transform()->set_position({1, 5, 0});
    sim.run_for(0.1);
    EXPECT_EQ(count_of(log, "Ball collision_exit Ground"), 1);
}

TEST(Forces, EachModeChangesVelocityByItsOwnRule) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step from a push of 10 on a body of mass 2
    };
    // Force and Impulse are divided by the mass, and Force and Acceleration are multiplied by the
    // step. The push of 10 thus gives 0.1, 0.2, 5 and 10.
    const std::vector<Case> cases = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Sim sim;
        auto* go = object_at(sim, "Body", {0, 0, 0});
        auto* rb = body(go, false, /*gravity=*/false, 2.0f);
        rb->angular_drag = 0;
        box(go, {1, 1, 1});
        rb->add_force({10, 0, 0}, c.mode);
        one_step();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
        rb->set_velocity({0, 0, 0});
        // The spin depends on the box's inertia as well as on the mode, so only its direction is
        // checked.
        rb->add_torque({0, 10, 0}, c.mode);
        one_step();
        EXPECT_GT(rb->angular_velocity().y, 0.0f);
    }
}

TEST(Forces, AnExplosionPushesAwayFallsOffWithDistanceAndLiftsWithTheModifier) {
    Sim sim;
    auto make = [&](const char* name, const Vec3& at) {
        auto* go = object_at(sim, name, at);
        auto* rb = body(go, false, /*gravity=*/false);
        box(go, {1, 1, 1});
        return rb;
    };
    auto* near_body = make("Near", {3, 0, 0});  // nearest face 2.5 from the blast
    auto* far_body = make("Far", {0, 0, 12});   // beyond the radius
    auto* lifted = make("Lifted", {-3, 0, 0});
    near_body->add_explosion_force(100.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
    far_body->add_explosion_force(100.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
    lifted->add_explosion_force(100.0f, {0, 0, 0}, 10.0f, 3.0f, ForceMode::Impulse);

    // The push falls off in a straight line with the distance to the nearest face, not to the
    // centre: 100 * (1 - 0.25) = 75. Velocity equals impulse only for a body of mass 1. The
    // impulse counts at once, so no step is needed before reading it.
    EXPECT_NEAR(near_body->velocity().x, 100.0f * (1.0f - 2.5f / 10.0f), 1e-3f);
    EXPECT_NEAR(near_body->velocity().y, 0.0f, 1e-5f);
    EXPECT_EQ(far_body->velocity(), Vec3(0));
    // The centre sits 3 below the blast: the push leans 45 degrees upward.
    EXPECT_NEAR(lifted->velocity().x, -lifted->velocity().y, 1e-3f);
    EXPECT_GT(lifted->velocity().y, 0.0f);

    sim.run_for(0.5);
    EXPECT_GT(near_body->game_object()->transform()->position().x, 20.0f);
    EXPECT_EQ(far_body->game_object()->transform()->position(), Vec3(0, 0, 12));
}

TEST(Bodies, ConstraintsFreezeWorldAxes) {
    Sim sim;
    auto* go = object_at(sim, "Heli", {0, 10, 0});
    auto* rb = body(go, false);
    box(go, {1, 1, 1});
    // Gravity pulls on the frozen y axis and the torque on the frozen rotation, while x stays free
    // and shows that the push itself arrived.
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb->add_force({50, 0, 0}, ForceMode::Impulse);
    rb->add_torque({0, 0, 50}, ForceMode::Impulse);
    sim.run_for(1.0);
    EXPECT_NEAR(go->transform()->position().y, 10.0f, 1e-4f);
    EXPECT_GT(go->transform()->position().x, 10.0f);
    EXPECT_LT(engine::angle(go->transform()->rotation(), engine::identity_rotation()), 1e-3f);
    rb->constraints = RigidbodyConstraints::None;
    // Half a second of free fall is about 1.2 units, enough to pass below 9.
    sim.run_for(0.5);
    EXPECT_LT(go->transform()->position().y, 9.0f);
}

TEST(Bodies, KinematicBodiesFollowMovePositionAndReportTheirSpeed) {
    Sim sim;
    auto* go = object_at(sim, "Car", {0, 0, 0});
    auto* rb = body(go, /*kinematic=*/true);
    box(go, {1, 1, 1});
    // Covering 0.1 units in one step of 0.02 s is a speed of 0.1 / 0.02 = 5.
    rb->move_position({0.1f, 0, 0});
    EXPECT_EQ(go->transform()->position(), Vec3(0));  // not before the step
    one_step();
    EXPECT_NEAR(go->transform()->position().x, 0.1f, 1e-6f);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-3f);
    rb->add_force({100, 0, 0}, ForceMode::VelocityChange);  // kinematic bodies ignore forces
    // No new target was given, so the body stands still and its speed goes back to 0; a force that
    // got through would show as 100.
    one_step();
    EXPECT_NEAR(go->transform()->position().x, 0.1f, 1e-6f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    // From 0.1 to 0.3 in one step: 0.2 / 0.02 = 10.
    go->transform()->set_position({0.3f, 0, 0});  // driven by its transform: a speed
    one_step();
    EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-3f);
    // Counted as motion, this jump would be a speed of nearly 2500, which would throw whatever the
    // car touches.
    go->transform()->set_position({50, 0, 0});  // placed across the map: no speed from the jump
    one_step();
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
}

TEST(Bodies, AKinematicBodyTurnedDynamicFallsAndTurnedBackHolds) {
    Sim sim;
    auto* go = object_at(sim, "Tree", {0, 5, 0});
    auto* rb = body(go, /*kinematic=*/true);
    box(go, {1, 1, 1});
    rb->sleep();  // has no effect on a kinematic body
    sim.run_for(0.5);
    EXPECT_EQ(go->transform()->position().y, 5.0f);
    // Had the sleep() above taken hold, the body could stay hanging at 5 after this switch.
    rb->is_kinematic = false;
    sim.run_for(0.5);
    EXPECT_LT(go->transform()->position().y, 4.5f);
    rb->is_kinematic = true;
    // Read before another step runs, so the speed gained in the fall has to be dropped at once: a
    // single step of drift would break the exact comparison below.
    const float held = go->transform()->position().y;
    sim.run_for(0.5);
    EXPECT_EQ(go->transform()->position().y, held);
}

TEST(Bodies, ASleepingBodyStaysUntilWokenOrPushed) {
    Sim sim;
    auto* go = object_at(sim, "Part", {0, 5, 0});
    auto* rb = body(go, false);
    box(go, {1, 1, 1});
    rb->sleep();
    EXPECT_TRUE(rb->is_sleeping());
    // Gravity is on, so only sleep keeps the body at exactly 5.
    sim.run_for(0.5);
    EXPECT_EQ(go->transform()->position().y, 5.0f);
    rb->wake_up();
    EXPECT_FALSE(rb->is_sleeping());
    sim.run_for(0.5);
    EXPECT_LT(go->transform()->position().y, 4.5f);
}

TEST(Bodies, VelocityAndSleepSurviveDeactivation) {
    Sim sim;
    auto* go = object_at(sim, "Puck", {0, 0, 0});
    auto* rb = body(go, false, /*gravity=*/false);
    box(go, {1, 1, 1});
    rb->set_velocity({1, 0, 0});
    go->set_active(false);
    EXPECT_FALSE(rb->in_world());
    EXPECT_EQ(rb->velocity(), Vec3(1, 0, 0));
    // Time spent inactive is not made up later: one second at speed 1 after the return gives x =
    // 1.0, not 1.5.
    sim.run_for(0.5);
    EXPECT_EQ(go->transform()->position(), Vec3(0));
    go->set_active(true);
    sim.run_for(1.0);
    EXPECT_NEAR(go->transform()->position().x, 1.0f, 0.05f);
}

TEST(Bodies, RemovingTheBodyLeavesItsCollidersStatic) {
    Sim sim;
    auto* go = object_at(sim, "Wreck", {0, 0, 0});
    auto* rb = body(go, /*kinematic=*/true);
    auto* col = box(go, {1, 1, 1});
    EXPECT_EQ(col->attached_rigidbody(), rb);
    rb->set_enabled(false);
    EXPECT_EQ(col->attached_rigidbody(), nullptr);
    EXPECT_TRUE(col->in_world());
    // No step runs between disabling the body and this ray, so the query itself has to see the
    // collider as static.
    auto hit = engine::physics::raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->rigidbody);
    rb->set_enabled(true);
    EXPECT_EQ(col->attached_rigidbody(), rb);
}

TEST(Meshes, BadTrianglesAreLoggedAndSkipped) {
    Sim sim;
    auto* go = object_at(sim, "Ground", {0, 0, 0});
    auto* mesh = go->add_component<engine::MeshCollider>();
    // Index 7 does not exist among 3 vertices, so the second triangle is dropped and the first
    // stays. The ray below goes through (0.5, -0.2), which lies inside that first triangle.
    mesh->set_mesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}}, {0, 2, 1, 0, 7, 1});
    engine::physics::sync_transforms();  // a new mesh is taken in at the next step or query
    EXPECT_TRUE(
        sim.logged("MeshCollider on 'Ground': triangles with vertex indices out of range are ignored"));
    EXPECT_TRUE(mesh->in_world());
    EXPECT_TRUE(engine::physics::raycast({0.5f, 5, -0.2f}, {0, -1, 0}));

    // A collider waiting for its mesh is quietly out of the world; one whose every triangle is bad says so.
    auto* waiting = object_at(sim, "Waiting", {0, 0, 0})->add_component<engine::MeshCollider>();
    EXPECT_FALSE(waiting->in_world());
    EXPECT_FALSE(sim.logged("MeshCollider on 'Waiting' has no triangles; it takes no part in physics"));
    // With one vertex, indices 1 and 2 are out of range, so no triangle is left and the collider
    // stays out of the world, this time with a message.
    waiting->set_mesh({{0, 0, 0}}, {0, 1, 2});
    engine::physics::sync_transforms();
    EXPECT_FALSE(waiting->in_world());
    EXPECT_TRUE(sim.logged("MeshCollider on 'Waiting' has no triangles; it takes no part in physics"));
}

TEST(Templates, CopiesOfABodyJoinTheWorldEachOnTheirOwn) {
    Sim sim;
    auto* tmpl = engine::templates::create("Crate");
    auto* rb = tmpl->add_component<engine::Rigidbody>();
    rb->mass = 3.0f;
    // The template is not in the world, so this velocity has to be kept by the component and
    // passed on to the copies.
    rb->set_velocity({0, 0, 2});
    auto* lid = tmpl->create_child("Lid");
    lid->transform()->set_local_position({0, 1, 0});
    box(lid, {1, 0.2f, 1});
    EXPECT_EQ(engine::PhysicsWorld::current().body_count(), 0u);  // templates never wake

    auto* a = engine::instantiate(tmpl, Vec3(0, 10, 0), engine::identity_rotation());
    auto* b = engine::instantiate(tmpl, Vec3(5, 10, 0), engine::identity_rotation());
    EXPECT_EQ(engine::PhysicsWorld::current().body_count(), 2u);
    auto* ra = a->get_component<engine::Rigidbody>();
    EXPECT_EQ(ra->mass, 3.0f);
    EXPECT_EQ(ra->velocity(), Vec3(0, 0, 2));
    // The collider sits on a child, so each copy has to link its lid to its own body and not to
    // that of the template or the other copy.
    EXPECT_EQ(a->transform()
                  ->find("Lid")
                  ->game_object()
                  ->get_component<engine::BoxCollider>()
                  ->attached_rigidbody(),
              ra);
    engine::destroy(a);
    // b must keep moving once a is gone: it falls about 1.2 units and travels 2 * 0.5 = 1 along z.
    sim.run_for(0.5);
    EXPECT_EQ(engine::PhysicsWorld::current().body_count(), 1u);
    EXPECT_LT(b->transform()->position().y, 9.0f);
    EXPECT_GT(b->transform()->position().z, 0.5f);
}

// A kinematic car parked long enough for the world to leave it out of its step, then changed: every
// kind of change is taken in at the next step, its colliders' too.
TEST(Bodies, AParkedKinematicBodyTakesInEveryChangeAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject* lot, engine::GameObject* car, engine::Rigidbody* rb)> change;
        // The height is half the box's: 0.5 for the usual car and 1.5 with the raised roof. A
        // height below -10 marks the case where the car falls and no roof is looked for.
        Vec3 probe;     // where a ray straight down should meet the car's roof afterwards (x, top, z)
        bool sensor;    // the car's sensor meets the kinematic post beside it afterwards
    };
    const std::vector<Case> cases = {
        {"placed by its transform",
         [](engine::GameObject*, engine::GameObject* c, engine::Rigidbody*) { c->transform()->set_position({8, 0, 0}); },
         {8, 0.5f, 0}, false},
        {"driven by move_position",
         [](engine::GameObject*, engine::GameObject*, engine::Rigidbody* rb) { rb->move_position({0.2f, 0, 0}); },
         {0.2f, 0.5f, 0}, false},
        {"its parking lot moved", [](engine::GameObject* l, engine::GameObject*, engine::Rigidbody*) { l->transform()->set_position({0, 0, 9}); },
         {0, 0.5f, 9}, false},
        {"its sensor grown",
         [](engine::GameObject*, engine::GameObject* c, engine::Rigidbody*) {
             // The sensor now reaches from z = -3 to 3, while the post at z = 3, half a unit wide,
             // starts at 2.75, so they overlap. Before, the sensor ended at 0.5.
             c->transform()->find("Sensor")->game_object()->get_component<engine::BoxCollider>()->size = {1, 1, 6};
         },
         {0, 0.5f, 0}, true},
        {"its roof raised",
         [](engine::GameObject*, engine::GameObject* c, engine::Rigidbody*) { c->get_component<engine::BoxCollider>()->size = {1, 3, 1}; },
         {0, 1.5f, 0}, false},
        {"let go", [](engine::GameObject*, engine::GameObject*, engine::Rigidbody* rb) { rb->is_kinematic = false; },
         {0, -100, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Sim sim;
        auto* lot = object_at(sim, "Lot", {0, 0, 0});
        auto* car = lot->create_child("Car");
        auto* rb = body(car, /*kinematic=*/true, /*gravity=*/true);
        box(car, {1, 1, 1});
        auto* sensor = car->create_child("Sensor");
        box(sensor, {1, 1, 1}, /*trigger=*/true);
        sensor->add_component<Recorder>()->log = &log;
        auto* post = object_at(sim, "Post", {0, 0, 3});
        body(post, /*kinematic=*/true);
        box(post, {0.5f, 0.5f, 0.5f});
        // The car has to stand still for a while first, or the change would meet a body the world
        // is still stepping.
        sim.run_for(1.0);
        ASSERT_EQ(count_of(log, "Sensor trigger_enter Post"), 0);
        c.change(lot, car, rb);
        // Five steps are 0.1 s, in which a released car falls about 0.05 units, well past the 0.01
        // asked for below.
        for (int i = 0; i < 5; ++i) one_step();
        auto hit = engine::physics::raycast({c.probe.x, 20, c.probe.z}, {0, -1, 0});
        if (c.probe.y < -10) {
            EXPECT_LT(car->transform()->position().y, -0.01f) << "it falls";
        } else {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->rigidbody.get(), rb);
            EXPECT_NEAR(hit->point.y, c.probe.y, 0.01f);
        }
        EXPECT_EQ(count_of(log, "Sensor trigger_enter Post"), c.sensor ? 1 : 0);
    }
}
