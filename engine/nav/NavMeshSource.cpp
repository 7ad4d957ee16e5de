/*
 * Turns scene components into world-space navigation geometry. NavMeshSource walks the colliders
 * at and below its object, keeps those it is the nearest source for, and adds each by its shape;
 * NavMeshBox adds a single box of its own. Boxes and capsules share one helper that applies the
 * object's transform, while mesh vertices and spheres are moved to world space directly.
 */
#include "engine/nav/NavMeshSource.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshGeometry.hpp"
#include "engine/physics/Collider.hpp"

#include <algorithm>
#include <vector>

ENGINE_COMPONENT_NAMED(engine::NavMeshSource, "NavMeshSource")
ENGINE_COMPONENT_NAMED(engine::NavMeshBox, "NavMeshBox")

namespace engine {
namespace {

// A box given in an object's space (centre and full size), turned and scaled with the object.
void add_local_box(nav::NavMeshGeometry& geometry, const Transform& t, const Vec3& center, const Vec3& size,
                   nav::Surface surface) {
    // Scale may be negative on a mirrored object, so the size is made positive: 2 scaled by -3
    // gives a half size of 3.
    const Vec3 half = glm::abs(size * t.lossy_scale()) * 0.5f;
    geometry.add_oriented_box(t.transform_point(center), half, t.rotation(), surface);
}

// The largest axis by magnitude, so a sphere under scale (1, -3, 2) takes 3 and its box is large
// enough on every axis.
float largest(const Vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Picks the shape by its runtime type; a collider of a type not listed adds nothing.
void add_collider(nav::NavMeshGeometry& geometry, const Collider& collider, nav::Surface surface) {
    const Transform& t = *collider.transform();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        add_local_box(geometry, t, box->center, box->size, surface);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        std::vector<Vec3> world;
        world.reserve(mesh->vertices.size());
        for (const Vec3& v : mesh->vertices) world.push_back(t.transform_point(v));
        geometry.add_triangles(world, mesh->triangles, collider.game_object()->name(), surface);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // Round shapes go in as the boxes around them: a little more blocked than the shape itself.
        const float r = sphere->radius * largest(t.lossy_scale());
        const Vec3 c = t.transform_point(sphere->center);
        geometry.add_box(c - Vec3(r), c + Vec3(r), surface);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        Vec3 size(capsule->radius * 2.0f);
        // Used as an index into size, so it is held to 0, 1 or 2 for x, y or z.
        const int axis = std::clamp(capsule->direction, 0, 2);
        // The long side is never shorter than the diameter. Radius 0.5 along y gives (1, 2, 1) for
        // height 2, but (1, 1, 1) for height 0.6.
        size[axis] = std::max(capsule->height, capsule->radius * 2.0f);
        add_local_box(geometry, t, capsule->center, size, surface);
    }
}

}  // namespace

void NavMeshSource::describe(Fields& f) {
    f("walkable", walkable);
    f("obstacle", obstacle);
}

void NavMeshSource::collect(nav::NavMeshGeometry& geometry) const {
    if (!walkable && !obstacle) return;
    // Tested first, so obstacle wins when both flags are set.
    const nav::Surface surface = obstacle ? nav::Surface::Obstacle : nav::Surface::Walkable;
    for (const Collider* c : game_object()->get_components_in_children<Collider>()) {
        if (!c->enabled() || c->is_trigger) continue;
        // Without this, a collider under two nested sources would be added twice. A nested source
        // with both flags off still claims its colliders, which keeps them out of the mesh.
        if (c->game_object()->get_component_in_parent<NavMeshSource>() != this) continue;  // the nearer one's
        add_collider(geometry, *c, surface);
    }
}

void NavMeshBox::describe(Fields& f) {
    f("center", center);
    f("size", size);
    f("obstacle", obstacle);
}

// Takes the same route as a BoxCollider, so equal centre and size on one object give the same box.
void NavMeshBox::collect(nav::NavMeshGeometry& geometry) const {
    add_local_box(geometry, *transform(), center, size,
                  obstacle ? nav::Surface::Obstacle : nav::Surface::Walkable);
}

}  // namespace engine
