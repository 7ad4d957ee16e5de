#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Bounds.hpp"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderSlot;
}

// How two colliders' friction (or bounciness) make the contact's: when the two ask for different
// rules, the later one in this list wins.
enum class PhysicsMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// The surface of a collider where it touches another solid one.
struct PhysicsMaterial {
    float friction = 0.6f;    // 0 slides freely
    float bounciness = 0.0f;  // 0 to 1: the share of the approach speed given back
    PhysicsMaterialCombine friction_combine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounce_combine = PhysicsMaterialCombine::Average;

    void describe(Fields& f);
    bool operator==(const PhysicsMaterial&) const = default;
};

// The shape of an object for contacts and queries. It takes part while its behaviour flag is on and
// its object is active. A collider with no Rigidbody on its object or above it is static; static
// colliders may still be moved (the world follows their transform before every step). A collider
// below a Rigidbody belongs to that body.
//
// Shape fields are plain fields: the world notices changes at the next step or query.
class Collider : public Behaviour {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Collider() = default;
    // A copy takes the settings, never the source's place in the world.
    Collider(const Collider& o) : Behaviour(o), is_trigger(o.is_trigger), material(o.material) {}
    Collider& operator=(const Collider&) { return *this; }
    ~Collider() override;

    // Triggers report overlaps (on_trigger_*) and push nothing.
    bool is_trigger = false;
    // Read at every new contact point.
    PhysicsMaterial material;

    virtual Kind kind() const = 0;
    // The body this collider moves with, or nullptr for a static collider (or one not in the world).
    Rigidbody* attached_rigidbody() const;
    // The world box around the shape; size zero at the object's position while not in the world.
    Bounds bounds() const;
    // In the physics world now: enabled, on an active object, with a usable shape.
    bool in_world() const;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    friend class PhysicsWorld;
    detail::ColliderSlot* slot_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    Kind kind() const override { return Kind::Box; }
    void describe(Fields& f) override;
};

class SphereCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    float radius = 0.5f;

    Kind kind() const override { return Kind::Sphere; }
    void describe(Fields& f) override;
};

class CapsuleCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis of the capsule: 0 X, 1 Y, 2 Z

    Kind kind() const override { return Kind::Capsule; }
    void describe(Fields& f) override;
};

// A triangle mesh for the ground and buildings: always static, even below a Rigidbody.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;  // in the object's local space
    std::vector<int> triangles;  // three vertex indices per triangle

    // Replaces the mesh; use this (not the fields) to change a mesh that is already in the world.
    void set_mesh(std::vector<Vec3> new_vertices, std::vector<int> new_triangles);
    std::uint64_t mesh_version() const { return mesh_version_; }

    Kind kind() const override { return Kind::Mesh; }
    void describe(Fields& f) override;

private:
    std::uint64_t mesh_version_ = 0;
};

}  // namespace engine
