/*
 * Hangs, welds and drops jointed blocks and checks that the distances and angles their joints
 * should keep still hold, during the motion or after it. A joint sits on one block and its anchor
 * is given in that block's own space; connected_body names the partner, and without one the block
 * is held by the world. Blocks are placed before their joint is added, and that starting pose is
 * the one later measurements are compared with.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/physics/Joint.hpp"
#include "tests/engine/physics/PhysicsFixtures.hpp"

using namespace physics_test;
using engine::GameObject;
using engine::testing::Sim;

namespace {

GameObject* ground(Sim& sim) {
    auto* g = sim.object("Ground");
    flat_ground(*g->add_component<engine::MeshCollider>(), 50.0f);
    return g;
}

GameObject* block(Sim& sim, const std::string& name, const Vec3& at, const Vec3& size = Vec3(0.4f)) {
    GameObject* go = object_at(sim, name, at);
    box(go, size);
    body(go, false);
    return go;
}

}  // namespace

TEST(HingeJoint, APendulumSwingsInItsPlaneAtItsLength) {
    Sim sim;
    // Hung from the world 2 m beside its pivot, turning about z: it falls through the bottom.
    GameObject* bob = block(sim, "Bob", {2, 5, 0});
    auto* hinge = bob->add_component<engine::HingeJoint>();
    // The anchor is relative to the block: (2, 5, 0) + (-2, 0, 0) puts the pivot at (0, 5, 0).
    hinge->anchor = {-2, 0, 0};
    hinge->axis = {0, 0, 1};
    float lowest = 10;
    for (int i = 0; i < 120; ++i) {
        sim.step();
        const Vec3 p = bob->transform()->position();
        // Checked at each step, so a joint that stretches in the fast part of the swing and
        // recovers later still fails.
        EXPECT_NEAR(engine::distance(p, {0, 5, 0}), 2.0f, 0.05f);
        EXPECT_NEAR(p.z, 0.0f, 1e-3f);
        lowest = std::min(lowest, p.y);
    }
    EXPECT_TRUE(hinge->attached());
    EXPECT_NEAR(lowest, 3.0f, 0.05f);  // it went through the bottom of its swing
}

TEST(HingeJoint, LimitsStopTheSwing) {
    Sim sim;
    GameObject* bob = block(sim, "Bob", {2, 5, 0});
    auto* hinge = bob->add_component<engine::HingeJoint>();
    hinge->anchor = {-2, 0, 0};
    hinge->axis = {0, 0, 1};
    hinge->use_limits = true;
    hinge->min_angle = -30;
    hinge->max_angle = 30;
    // At the limit the bob hangs 2 * sin(30) = 1 below the pivot, at y = 4. The check allows 35
    // degrees, about 3.85, for a joint that gives a little.
    sim.run_for(2.0);
    // 30 degrees below the horizontal at most: 1 m below the pivot, not 2.
    EXPECT_GT(bob->transform()->position().y, 5.0f - 2.0f * std::sin(35 * engine::deg2rad));
}

TEST(ConeTwistJoint, TheSwingStaysInsideItsCone) {
    Sim sim;
    GameObject* top = block(sim, "Top", {0, 5, 0});
    // A kinematic top stays where it is, so the arm swings about a fixed point and the pivot can
    // be written as (0, 5, 0) below.
    top->get_component<engine::Rigidbody>()->is_kinematic = true;
    GameObject* arm = block(sim, "Arm", {0, 4, 0});
    auto* cone = arm->add_component<engine::ConeTwistJoint>();
    cone->connected_body = top->get_component<engine::Rigidbody>();
    cone->anchor = {0, 1, 0};
    cone->axis = {0, -1, 0};
    cone->swing_span1 = cone->swing_span2 = 30;
    sim.step();
    // At 1 unit from the pivot, a speed of 5 would carry a free arm past the horizontal, so the
    // cone is what stops it.
    arm->get_component<engine::Rigidbody>()->set_velocity({5, 0, 0});
    float widest = 0;
    for (int i = 0; i < 150; ++i) {
        sim.step();
        const Vec3 d = arm->transform()->position() - Vec3(0, 5, 0);
        widest = std::max(widest, engine::angle_between(d, {0, -1, 0}));
    }
    // The limit is soft: a hard swing overshoots it a little and is pulled back.
    EXPECT_GT(widest, 20.0f);
    EXPECT_LT(widest, 42.0f);
    const Vec3 rest = arm->transform()->position() - Vec3(0, 5, 0);
    // Once the swing has calmed down, the overshoot must be gone: 1 degree over the cone's 30 is
    // allowed.
    EXPECT_LT(engine::angle_between(rest, {0, -1, 0}), 31.0f);
}

TEST(Ragdoll, FallsAndLiesAsOneBodyAndComesBackWhole) {
    Sim sim;
    ground(sim);
    // Pelvis with a torso on a cone joint and two legs on hinges, dropped from 3 m.
    GameObject* doll = sim.object("Doll");
    auto part = [&](const std::string& name, const Vec3& at, const Vec3& size) {
        GameObject* go = doll->create_child(name);
        go->transform()->set_position(at);
        box(go, size);
        body(go, false);
        return go;
    };
    GameObject* pelvis = part("Pelvis", {0, 3, 0}, {0.4f, 0.3f, 0.25f});
    GameObject* torso = part("Torso", {0, 3.5f, 0}, {0.45f, 0.6f, 0.25f});
    GameObject* left = part("LegL", {-0.12f, 2.45f, 0}, {0.15f, 0.7f, 0.15f});
    GameObject* right = part("LegR", {0.12f, 2.45f, 0}, {0.15f, 0.7f, 0.15f});
    auto* spine = torso->add_component<engine::ConeTwistJoint>();
    spine->connected_body = pelvis->get_component<engine::Rigidbody>();
    // Half the torso's height down is y = 3.5 - 0.3 = 3.2, just above the pelvis's top at 3.15.
    // The hips below likewise turn at the upper end of each leg, at 2.45 + 0.35 = 2.8.
    spine->anchor = {0, -0.3f, 0};
    spine->axis = {0, 1, 0};
    for (GameObject* leg : {left, right}) {
        auto* hip = leg->add_component<engine::HingeJoint>();
        hip->connected_body = pelvis->get_component<engine::Rigidbody>();
        hip->anchor = {0, 0.35f, 0};
        hip->use_limits = true;
        hip->min_angle = -60;
        hip->max_angle = 60;
    }
    auto gap = [](GameObject* a, GameObject* b) {
        return engine::distance(a->transform()->position(), b->transform()->position());
    };
    // Measured before the first step, so both later checks compare with the doll as it was built
    // and not as it landed.
    const float spine_gap = gap(torso, pelvis), hip_gap = gap(left, pelvis);
    sim.run_for(4.0);
    for (GameObject* p : {pelvis, torso, left, right}) {
        // Standing upright, the pelvis would be at 0.9 and the torso at 1.4, so a height below 0.6
        // means the doll lies down.
        EXPECT_LT(p->transform()->position().y, 0.6f) << p->name();
        EXPECT_LT(engine::magnitude(p->get_component<engine::Rigidbody>()->velocity()), 0.3f) << p->name();
    }
    EXPECT_NEAR(gap(torso, pelvis), spine_gap, 0.1f);
    EXPECT_NEAR(gap(left, pelvis), hip_gap, 0.1f);

    // Hidden and shown again: the joints drop out with their bodies and join again.
    doll->set_active(false);
    EXPECT_FALSE(spine->attached());
    doll->set_active(true);
    sim.run_for(0.5);
    EXPECT_TRUE(spine->attached());
    EXPECT_NEAR(gap(torso, pelvis), spine_gap, 0.1f);
}

TEST(FixedJoint, TwoBodiesFallAsOneAndALostPartnerLeavesNothingBehind) {
    Sim sim;
    ground(sim);
    GameObject* a = block(sim, "A", {0, 3, 0});
    GameObject* b = block(sim, "B", {0.6f, 3.3f, 0});
    auto* weld = b->add_component<engine::FixedJoint>();
    weld->connected_body = a->get_component<engine::Rigidbody>();
    a->get_component<engine::Rigidbody>()->set_angular_velocity({0, 0, 3});
    // B's place in A's own space stays the same however the pair falls and turns, so a change
    // means that the weld gave way. Only A is given a spin; B has to be carried along.
    const Vec3 offset = a->transform()->inverse_transform_point(b->transform()->position());
    sim.run_for(3.0);
    const Vec3 now = a->transform()->inverse_transform_point(b->transform()->position());
    EXPECT_LT(engine::distance(now, offset), 0.05f);
    EXPECT_LT(a->transform()->position().y, 1.0f);

    // The partner destroyed: the joint is out of the world and stepping goes on.
    engine::destroy(a);
    // These frames run with the joint's partner gone; afterwards B must still be in the world.
    sim.frames(5);
    EXPECT_FALSE(weld->attached());
    EXPECT_TRUE(b->get_component<engine::Rigidbody>()->in_world());
}
