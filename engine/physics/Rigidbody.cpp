/*
 * Applies velocity, force, pose and sleep requests to a Bullet body while the component has a slot
 * in the physics world, and falls back to its own fields or the Transform while it has none.
 * Enabling adds the body to the world; disabling or destroying removes it. Most calls reach Bullet
 * through live(), which settles the slot first, so they act on an up-to-date body. Moves are the
 * exception: they are stored as pending targets and counted in the world for its step to take in.
 */
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsInternal.hpp"

ENGINE_COMPONENT_NAMED(engine::Rigidbody, "Rigidbody")

namespace engine {

using namespace detail;

namespace {
// Tells the world a move is pending, so that its step takes in bodies below others after the moves
// (and takes this body in at all, if it was resting).
void note_move(BodySlot& b) {
    if (auto* w = PhysicsWorld::find()) {
        ++w->impl().pending_moves_;
        w->impl().wake_body(b);
    }
}
}  // namespace

// Uses find() rather than current(), so that tearing down an object never makes a new world.
Rigidbody::~Rigidbody() {
    if (slot_)
        if (auto* w = PhysicsWorld::find()) w->impl().remove_body(*this);
}

void Rigidbody::describe(Fields& f) {
    f("mass", mass);
    f("drag", drag);
    f("angularDrag", angular_drag);
    f("useGravity", use_gravity);
    f("isKinematic", is_kinematic);
    f("constraints", constraints);
    // A copy moves off as its original does; a body in the world is asked for its velocities first.
    if (slot_) {
        velocity_ = velocity();
        angular_velocity_ = angular_velocity();
    }
    f("velocity", velocity_);
    f("angularVelocity", angular_velocity_);
}

void Rigidbody::on_enable() {
    PhysicsWorld::current().impl().add_body(*this);
}

void Rigidbody::on_disable() {
    if (slot_)
        if (auto* w = PhysicsWorld::find()) w->impl().remove_body(*this);
}

// Null means the body is not in the world, and callers must then use the stored fields or the
// Transform.
BodySlot* Rigidbody::live() const {
    if (!slot_) return nullptr;
    if (auto* w = PhysicsWorld::find()) w->impl().settle(*slot_);
    return slot_;
}

Vec3 Rigidbody::velocity() const {
    if (BodySlot* b = live()) return from_bt(b->rb->getLinearVelocity());
    return velocity_;
}

void Rigidbody::set_speed(const Vec3& v, bool angular) {
    BodySlot* b = live();
    if (!b) {
        (angular ? angular_velocity_ : velocity_) = v;
        return;
    }
    if (is_kinematic) return;  // a kinematic body's velocity is how its transform moves
    // Bullet's velocity setters don't apply the axis factors, so they are multiplied in here to
    // keep frozen axes still: a linear factor of (1, 0, 1) turns (3, 5, 2) into (3, 0, 2).
    if (angular)
        b->rb->setAngularVelocity(to_bt(v) * b->rb->getAngularFactor());
    else
        b->rb->setLinearVelocity(to_bt(v) * b->rb->getLinearFactor());
    // Setting zero does not wake a sleeping body.
    if (v != Vec3(0)) b->rb->activate(true);
}

void Rigidbody::set_velocity(const Vec3& v) {
    set_speed(v, false);
}
void Rigidbody::set_angular_velocity(const Vec3& w) {
    set_speed(w, true);
}

Vec3 Rigidbody::angular_velocity() const {
    if (BodySlot* b = live()) return from_bt(b->rb->getAngularVelocity());
    return angular_velocity_;
}

void Rigidbody::apply_force(const Vec3& force, const Vec3* at, ForceMode mode) {
    BodySlot* b = live();
    if (!b || is_kinematic || force == Vec3(0)) return;
    btRigidBody& rb = *b->rb;
    btVector3 f = to_bt(force);
    // Acceleration and velocity change ignore the mass: scale them into force and impulse.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= std::max(mass, 1e-7f);
    // Bullet divides by the mass again, so a velocity change of 3 on a mass of 2 goes in as an
    // impulse of 6 and comes out as 3.
    const bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (at) {
        // Bullet wants the offset from the centre of mass in world axes, not a world point; this
        // offset is what produces the torque.
        btVector3 rel = to_bt(*at) - rb.getCenterOfMassPosition();
        impulse ? rb.applyImpulse(f, rel) : rb.applyForce(f, rel);
    } else {
        impulse ? rb.applyCentralImpulse(f) : rb.applyCentralForce(f);
    }
    // Bullet does not wake a body when a force is applied, and a sleeping one would not respond.
    rb.activate(true);
}

void Rigidbody::add_force(const Vec3& force, ForceMode mode) {
    apply_force(force, nullptr, mode);
}

void Rigidbody::add_relative_force(const Vec3& force, ForceMode mode) {
    apply_force(rotation() * force, nullptr, mode);
}

void Rigidbody::add_force_at_position(const Vec3& force, const Vec3& position, ForceMode mode) {
    apply_force(force, &position, mode);
}

void Rigidbody::add_torque(const Vec3& torque, ForceMode mode) {
    BodySlot* b = live();
    if (!b || is_kinematic || torque == Vec3(0)) return;
    btRigidBody& rb = *b->rb;
    const btVector3 t = to_bt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(t);
            break;
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(t);
            break;
        // Mass-free modes change the angular velocity directly (over the step, or at once).
        case ForceMode::Acceleration:
            // One call adds one fixed step's worth: 10 with a step of 0.02 s adds 0.2 rad/s. A
            // lasting acceleration needs a call every step.
            rb.setAngularVelocity(rb.getAngularVelocity() +
                                  t * rb.getAngularFactor() * time::fixed_delta_time());
            break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
    rb.activate(true);
}

void Rigidbody::add_relative_torque(const Vec3& torque, ForceMode mode) {
    add_torque(rotation() * torque, mode);
}

void Rigidbody::add_explosion_force(float force, const Vec3& position, float radius, float upwards_modifier,
                                    ForceMode mode) {
    BodySlot* b = live();
    if (!b || is_kinematic) return;
    btVector3 lo, hi;
    b->rb->getAabb(lo, hi);
    // Measured to the nearest point of the body's world box, so it is 0 when the explosion lies
    // inside the box.
    const float distance = std::sqrt(Bounds::from_min_max(from_bt(lo), from_bt(hi)).sqr_distance(position));
    if (radius > 0 && distance > radius) return;
    // Falls linearly to 0 at the edge: radius 10 and distance 4 give 0.6. A radius of 0 or less
    // means no limit and full force.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Lowering the centre tilts the push upwards without changing the falloff. For a body 3 to the
    // side at the same height, a modifier of 4 gives the direction (0.6, 0.8).
    const Vec3 centre = position - Vec3(0, upwards_modifier, 0);
    Vec3 dir = from_bt(b->rb->getCenterOfMassPosition()) - centre;
    // Normalizing a near-zero vector would give NaN, so a body right at the centre is pushed
    // straight up.
    dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : vec3::up;
    apply_force(dir * (force * falloff), nullptr, mode);
}

Vec3 Rigidbody::position() const {
    if (BodySlot* b = live()) return from_bt(b->rb->getWorldTransform().getOrigin());
    return transform()->position();
}

Quat Rigidbody::rotation() const {
    if (BodySlot* b = live()) return from_bt(b->rb->getWorldTransform().getRotation());
    return transform()->rotation();
}


void Rigidbody::move_position(const Vec3& p) {
    // The pose read back through position() is not set here. A second call before the step
    // replaces the target, though the world's count rises again.
    if (slot_) {
        note_move(*slot_);
        pending_position_ = p;
    } else {
        transform()->set_position(p);
    }
}

void Rigidbody::move_rotation(const Quat& q) {
    if (slot_) {
        note_move(*slot_);
        pending_rotation_ = q;
    } else {
        transform()->set_rotation(q);
    }
}

void Rigidbody::sleep() {
    BodySlot* b = live();
    if (!b) {
        // Remembered while out of the world, where is_sleeping() reads it back.
        asleep_ = true;
        return;
    }
    if (is_kinematic) return;
    // Velocities are cleared first, so the body does not resume its old motion when it wakes.
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wake_up() {
    BodySlot* b = live();
    if (!b) {
        asleep_ = false;
        return;
    }
    if (!is_kinematic) b->rb->activate(true);
}

bool Rigidbody::is_sleeping() const {
    BodySlot* b = live();
    if (!b) return asleep_;
    // A kinematic body in the world never reports sleeping, matching sleep(), which ignores it.
    return !is_kinematic && b->rb->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
