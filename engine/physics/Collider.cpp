/*
 * Ties colliders to the physics world and names their fields for describe. Enabling hands the
 * collider to the current world and disabling takes it out again; in between, slot_ is the link
 * through which its body, shape and bounds are read. With a null slot_ there is nothing to remove
 * or look up. Each shape's describe lists the shared Collider fields first, then its own.
 */
#include "engine/physics/Collider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsInternal.hpp"

ENGINE_COMPONENT_NAMED(engine::BoxCollider, "BoxCollider")
ENGINE_COMPONENT_NAMED(engine::SphereCollider, "SphereCollider")
ENGINE_COMPONENT_NAMED(engine::CapsuleCollider, "CapsuleCollider")
ENGINE_COMPONENT_NAMED(engine::MeshCollider, "MeshCollider")

namespace engine {

Collider::~Collider() {
    // The life cycle takes colliders out in on_disable; this only guards against a stray one.
    if (slot_)
        if (auto* w = PhysicsWorld::find()) w->impl().remove_collider(*this, /*quiet=*/true);
}

void Collider::on_enable() {
    PhysicsWorld::current().impl().add_collider(*this);
}

void Collider::on_disable() {
    // The world is looked up with find and may be gone by now; then there is nothing to take the
    // collider out of.
    if (slot_)
        if (auto* w = PhysicsWorld::find()) w->impl().remove_collider(*this);
}

Rigidbody* Collider::attached_rigidbody() const {
    return slot_ && slot_->home ? slot_->home->body : nullptr;
}

bool Collider::in_world() const {
    // A slot alone is not enough: its shape can be null, and then the collider does not count as
    // in the world.
    return slot_ && slot_->shape();
}

Bounds Collider::bounds() const {
    auto* w = PhysicsWorld::find();
    if (!slot_ || !w) return Bounds(transform()->position(), Vec3(0));
    return w->impl().bounds_of(*slot_);
}

void PhysicsMaterial::describe(Fields& f) {
    f("friction", friction);
    f("bounciness", bounciness);
    f("frictionCombine", friction_combine);
    f("bounceCombine", bounce_combine);
}

void Collider::describe(Fields& f) {
    f("isTrigger", is_trigger);
    f("material", material);
}

void BoxCollider::describe(Fields& f) {
    Collider::describe(f);
    f("center", center);
    f("size", size);
}

void SphereCollider::describe(Fields& f) {
    Collider::describe(f);
    f("center", center);
    f("radius", radius);
}

void CapsuleCollider::describe(Fields& f) {
    Collider::describe(f);
    f("center", center);
    f("radius", radius);
    f("height", height);
    f("direction", direction);
}

void MeshCollider::describe(Fields& f) {
    Collider::describe(f);
    f("vertices", vertices);
    f("triangles", triangles);
}

void MeshCollider::set_mesh(std::vector<Vec3> new_vertices, std::vector<int> new_triangles) {
    vertices = std::move(new_vertices);
    triangles = std::move(new_triangles);
    // Tells a holder of an older mesh_version() that the mesh was replaced; writing the two
    // vectors directly leaves the count as it was.
    ++mesh_version_;
}

}  // namespace engine
