#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Material.hpp"
#include "engine/media/Mesh.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/packages/slicer/MeshSlicer.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"

using engine::GameObject;
using engine::Mesh;
using engine::MeshSlicer;
using engine::Vec3;
using engine::testing::Sim;
namespace slicing = engine::mesh_slicing;

namespace {

// Every edge of a closed mesh is met once each way (by position, since primitives split their
// vertices along creases).
bool closed(const Mesh& m) {
    std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
    auto key = [](const Vec3& p) {
        return std::array<long, 3>{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
    };
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            auto a = key(m.vertices[m.triangles[t + k]]), b = key(m.vertices[m.triangles[t + (k + 1) % 3]]);
            if (a == b) continue;
            ++edges[{a, b}];
            --edges[{b, a}];
        }
    for (const auto& [e, n] : edges)
        if (n != 0) return false;
    return true;
}

}  // namespace

// The halves of a cut primitive are closed, lie on their own sides of the plane and share the volume
// as the plane divides it.
TEST(MeshSlicing, HalvesOfPrimitivesAreClosedAndShareTheVolume) {
    Sim sim;
    struct Case {
        const char* mesh;
        Vec3 point, normal;
        float whole;       // the mesh's own volume
        float upperShare;  // of the whole, where the plane puts it
    };
    const Case cases[] = {
        {"Box", {0, 0.2f, 0}, {0, 1, 0}, 1.0f, 0.3f},
        {"Box", {0, 0, 0}, {1, 1, 0}, 1.0f, 0.5f},           // through two opposite edges' middles
        {"Box", {0.5f, 0.5f, 0.5f}, {1, 1, 1}, 1.0f, 0.0f},  // touching a corner: nothing beyond it
        {"Box", {0, -0.4f, 0}, {0, -1, 0}, 1.0f, 0.1f},      // normal down: upper is the bottom slab
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mesh) + " cut at y " + std::to_string(c.point.y));
        auto whole = engine::meshes::get(c.mesh);
        ASSERT_TRUE(whole);
        EXPECT_NEAR(slicing::volume(*whole), c.whole, 1e-4f);
        Mesh upper, lower;
        const bool cut = slicing::cut(*whole, c.point, c.normal, upper, lower);
        if (c.upperShare == 0) {
            EXPECT_FALSE(cut) << "a plane that only touches the mesh cuts nothing";
            EXPECT_TRUE(upper.vertices.empty() && lower.vertices.empty());
            continue;
        }
        ASSERT_TRUE(cut);
        EXPECT_TRUE(closed(upper));
        EXPECT_TRUE(closed(lower));
        EXPECT_NEAR(slicing::volume(upper), c.whole * c.upperShare, 1e-4f);
        EXPECT_NEAR(slicing::volume(lower), c.whole * (1 - c.upperShare), 1e-4f);
        const Vec3 n = glm::normalize(c.normal);
        for (const Vec3& v : upper.vertices) EXPECT_GE(glm::dot(v - c.point, n), -1e-4f);
        for (const Vec3& v : lower.vertices) EXPECT_LE(glm::dot(v - c.point, n), 1e-4f);
        EXPECT_EQ(upper.normals.size(), upper.vertices.size());
        EXPECT_EQ(lower.colors.size(), lower.vertices.size());
    }
}

// Round shapes: a slanted cut of a cylinder keeps the whole volume between its halves, and a cut
// through the middle of a sphere halves it.
TEST(MeshSlicing, RoundShapesKeepTheirVolume) {
    Sim sim;
    for (const char* name : {"Cylinder", "Sphere", "Capsule"}) {
        SCOPED_TRACE(name);
        auto whole = engine::meshes::get(name);
        ASSERT_TRUE(whole);
        const float v = slicing::volume(*whole);
        ASSERT_GT(v, 0.1f);
        Mesh upper, lower;
        ASSERT_TRUE(slicing::cut(*whole, {0.1f, 0.05f, 0}, {0.3f, 1, 0.2f}, upper, lower));
        EXPECT_TRUE(closed(upper));
        EXPECT_TRUE(closed(lower));
        EXPECT_NEAR(slicing::volume(upper) + slicing::volume(lower), v, v * 1e-4f);
        EXPECT_GT(slicing::volume(upper), 0);
        EXPECT_GT(slicing::volume(lower), 0);
    }
    auto sphere = engine::meshes::get("Sphere");
    Mesh upper, lower;
    ASSERT_TRUE(slicing::cut(*sphere, {0, 0, 0}, {1, 0, 0}, upper, lower));
    EXPECT_NEAR(slicing::volume(upper), slicing::volume(lower), 1e-4f);
}

// On a scene object: two new objects, each drawn by its half, with a collider and a body sharing the
// mass by volume and moving on as the cut object did; the cut object goes off.
TEST(MeshSlicer, CutsAnObjectIntoTwoBodiesWhereItStood) {
    Sim sim;
    GameObject* crate = sim.object("Crate");
    crate->set_tag("Buildings");
    crate->transform()->set_position({10, 2, 0});
    crate->transform()->set_euler_angles({0, 90, 0});
    crate->transform()->set_local_scale({2, 2, 2});
    auto* renderer = crate->add_component<engine::MeshRenderer>();
    renderer->mesh = "Box";
    renderer->set_material(std::make_shared<engine::Material>("Wood"));
    crate->add_component<engine::BoxCollider>();
    auto* body = crate->add_component<engine::Rigidbody>();
    body->mass = 8;
    body->use_gravity = false;
    sim.step();
    body->set_velocity({0, 0, 3});

    // A blade 0.5 m above the crate's centre, facing up: a quarter of the crate is above it.
    GameObject* blade = sim.object("Blade");
    blade->transform()->set_position({10, 2.5f, 0});
    auto* slicer = blade->add_component<MeshSlicer>();
    auto halves = slicer->slice(crate);
    ASSERT_TRUE(halves);
    EXPECT_FALSE(crate->active_self());

    float masses[2] = {};
    int i = 0;
    for (GameObject* half : {halves.upper.get(), halves.lower.get()}) {
        ASSERT_TRUE(half->active_in_hierarchy());
        EXPECT_EQ(half->tag(), "Buildings");
        auto* r = half->get_component<engine::MeshRenderer>();
        ASSERT_TRUE(r);
        auto mesh = engine::meshes::get(r->mesh);
        ASSERT_TRUE(mesh) << r->mesh;
        EXPECT_NE(r->mesh, "Box");
        EXPECT_EQ(r->material(), renderer->material());
        EXPECT_TRUE(half->get_component<engine::BoxCollider>());
        auto* rb = half->get_component<engine::Rigidbody>();
        ASSERT_TRUE(rb);
        masses[i++] = rb->mass;
    }
    EXPECT_NEAR(masses[0], 2, 1e-3f);
    EXPECT_NEAR(masses[1], 6, 1e-3f);
    // Together the halves fill the crate's place; each body's origin (its centre of mass) is in the
    // middle of its piece.
    const engine::Bounds upper = halves.upper->get_component<engine::Renderer>()->bounds();
    const engine::Bounds lower = halves.lower->get_component<engine::Renderer>()->bounds();
    EXPECT_NEAR(upper.min().y, 2.5f, 1e-4f);
    EXPECT_NEAR(upper.max().y, 3.0f, 1e-4f);
    EXPECT_NEAR(lower.min().y, 1.0f, 1e-4f);
    EXPECT_NEAR(lower.max().y, 2.5f, 1e-4f);
    for (const auto& b : {upper, lower}) {
        EXPECT_NEAR(b.min().x, 9, 1e-4f);
        EXPECT_NEAR(b.max().z, 1, 1e-4f);
    }
    EXPECT_NEAR(halves.upper->transform()->position().y, 2.75f, 1e-4f);
    EXPECT_NEAR(halves.lower->transform()->position().y, 1.75f, 1e-4f);

    sim.run_for(0.5);
    EXPECT_GT(halves.upper->transform()->position().z, 1.4f) << "the halves keep the crate's velocity";
    EXPECT_NEAR(halves.lower->transform()->position().x, 10, 1e-3f);
    EXPECT_NEAR(halves.upper->transform()->position().y, 2.75f, 1e-2f) << "the halves do not push each other";

    // Cutting a half again names its pieces apart from the first ones.
    auto again = MeshSlicer::slice(halves.lower.get(), {10, 1.5f, 0}, {0, 1, 0});
    ASSERT_TRUE(again);
    EXPECT_NE(again.upper->get_component<engine::MeshRenderer>()->mesh,
              halves.upper->get_component<engine::MeshRenderer>()->mesh);
}

TEST(MeshSlicer, APlaneBesideTheObjectOrAnObjectWithoutMeshCutsNothing) {
    Sim sim;
    GameObject* crate = sim.object("Crate");
    crate->add_component<engine::MeshRenderer>()->mesh = "Box";
    EXPECT_FALSE(MeshSlicer::slice(crate, {0, 3, 0}, {0, 1, 0}));
    EXPECT_TRUE(crate->active_self());
    GameObject* empty = sim.object("Empty");
    EXPECT_FALSE(MeshSlicer::slice(empty, {0, 0, 0}, {0, 1, 0}));
    EXPECT_TRUE(sim.logged("Nothing to slice on Empty: it has no mesh"));
    EXPECT_FALSE(MeshSlicer::slice(nullptr, {0, 0, 0}, {0, 1, 0}));
}

// A slanted cut of a resting block: the two halves' colliders meet at the cut without overlapping, so
// without gravity they stay where they were instead of springing apart.
TEST(MeshSlicer, HalvesOfASlantedCutStayTogether) {
    Sim sim;
    GameObject* block = sim.object("Block");
    block->transform()->set_position({0, 1, 0});
    block->transform()->set_local_scale({3, 1, 1});
    block->add_component<engine::MeshRenderer>()->mesh = "Box";
    auto* body = block->add_component<engine::Rigidbody>();
    body->use_gravity = false;
    sim.step();
    auto halves = MeshSlicer::slice(block, {0.2f, 1, 0}, {1, 1, 0.3f});
    ASSERT_TRUE(halves);
    const Vec3 before[2] = {halves.upper->transform()->position(), halves.lower->transform()->position()};
    for (GameObject* half : {halves.upper.get(), halves.lower.get()})
        EXPECT_NEAR(half->transform()->lossy_scale().x, 1, 1e-5f) << "the block's scale is in the mesh";
    sim.run_for(1.0);
    EXPECT_LT(glm::length(halves.upper->transform()->position() - before[0]), 0.02f);
    EXPECT_LT(glm::length(halves.lower->transform()->position() - before[1]), 0.02f);
    EXPECT_LT(glm::length(halves.upper->get_component<engine::Rigidbody>()->velocity()), 0.05f);
}

// The game's models are merged from overlapping parts, so their surface is not one closed skin; a cut
// through each still gives two halves on their own sides, every index in range.
TEST(MeshSlicing, ModelsMadeOfPartsCutCleanly) {
    Sim sim;
    for (const char* name : {"TrafficCar", "PoliceCar", "Robot", "Tree", "Building", "Helicopter"}) {
        SCOPED_TRACE(name);
        auto model = engine::meshes::get(name);
        ASSERT_TRUE(model);
        const engine::Bounds b = model->bounds;
        Mesh upper, lower;
        ASSERT_TRUE(slicing::cut(*model, b.center, {0.2f, 1, 0.1f}, upper, lower));
        for (const Mesh* half : {&upper, &lower}) {
            ASSERT_GT(half->triangle_count(), 0);
            for (auto i : half->triangles) ASSERT_LT(i, half->vertices.size());
            EXPECT_EQ(half->normals.size(), half->vertices.size());
        }
        const Vec3 n = glm::normalize(Vec3(0.2f, 1, 0.1f));
        for (const Vec3& v : upper.vertices) EXPECT_GE(glm::dot(v - b.center, n), -1e-3f);
        for (const Vec3& v : lower.vertices) EXPECT_LE(glm::dot(v - b.center, n), 1e-3f);
    }
}
