/*
 * Builds Bullet constraints from joint settings and keeps them in step with the bodies they hold.
 * Each fixed step, a joint that is not attached tries to attach: it finds both bodies, works out
 * the anchor frame in each one's space and lets the concrete kind make the constraint. The joint
 * owns the constraint while the world refers to it, so it must leave the world before it is freed.
 * The user id on the constraint is the state shared between drop_joints and the joints.
 */
#include "engine/physics/Joint.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsInternal.hpp"

ENGINE_COMPONENT_NAMED(engine::HingeJoint, "HingeJoint")
ENGINE_COMPONENT_NAMED(engine::ConeTwistJoint, "ConeTwistJoint")
ENGINE_COMPONENT_NAMED(engine::FixedJoint, "FixedJoint")

namespace engine {

using namespace detail;

namespace {

// A constraint's user id says whether it is in the world: the world takes constraints out when one
// of their bodies leaves, and the joint learns of it here.
constexpr int kInWorld = 1;
constexpr int kOut = 0;

BodySlot* slot_of(PhysicsWorld::Impl& w, const GameObject* go) {
    auto it = w.body_of.find(go);
    return it == w.body_of.end() ? nullptr : it->second;
}

// The rotation taking x onto d.
btQuaternion x_onto(const btVector3& d) {
    const btVector3 x(1, 0, 0);
    // Nearly opposite vectors have no single shortest arc, so a half turn about y is used: it
    // takes (1, 0, 0) to (-1, 0, 0).
    if (d.dot(x) < -0.9999f) return btQuaternion(btVector3(0, 1, 0), SIMD_PI);
    return shortestArcQuat(x, d);
}

}  // namespace

namespace detail {

// Takes out the constraints that touch body, or every constraint when body is null. They are
// marked and not freed, because their joints still own them; a marked joint then reads as not
// attached and tries again in fixed_update.
void drop_joints(btDiscreteDynamicsWorld& world, const btRigidBody* body) {
    // Counts down because removal changes the list at and after i, which would make an upward walk
    // skip entries.
    for (int i = world.getNumConstraints() - 1; i >= 0; --i) {
        btTypedConstraint* c = world.getConstraint(i);
        if (body && &c->getRigidBodyA() != body && &c->getRigidBodyB() != body) continue;
        world.removeConstraint(c);
        c->setUserConstraintId(kOut);
    }
}

}  // namespace detail

Joint::Joint() = default;

// The constraint and had_partner_ are left at their defaults, so a copy starts detached and builds
// its own constraint.
Joint::Joint(const Joint& o)
    : Behaviour(o), connected_body(o.connected_body), anchor(o.anchor), axis(o.axis),
      enable_collision(o.enable_collision) {}

Joint::~Joint() {
    detach();
}

bool Joint::attached() const {
    return constraint_ && constraint_->getUserConstraintId() == kInWorld;
}

void Joint::describe(Fields& f) {
    f("connectedBody", connected_body);
    f("anchor", anchor);
    f("axis", axis);
    f("enableCollision", enable_collision);
}

// Joins at the next fixed step rather than at once, so that a joint set up in code right after it
// was added is built with its settings.
void Joint::on_enable() {}

void Joint::on_disable() {
    detach();
}

void Joint::fixed_update() {
    if (!attached()) attach();
}

void Joint::attach() {
    // Frees a constraint that the world has already dropped, so a joint that cannot attach below
    // holds none.
    detach();
    auto* own = get_component<Rigidbody>();
    if (!own || !own->in_world() || (connected_body && !connected_body->in_world())) return;
    // A body cannot be joined to itself. An empty connected_body after an earlier partner means
    // that the partner is gone, and attaching now would pin this body to the world.
    if (connected_body.get() == own || (!connected_body && had_partner_)) return;
    PhysicsWorld::Impl& w = PhysicsWorld::current().impl();
    BodySlot* a = slot_of(w, game_object());
    BodySlot* b = connected_body ? slot_of(w, connected_body->game_object()) : nullptr;
    if (!a || (connected_body && !b)) return;
    w.settle(*a);
    if (b) w.settle(*b);

    const Transform* t = transform();
    const btVector3 dir = to_bt(normalized(t->transform_direction(axis)));
    // The anchor frame in world space, its x along the joint's axis; a direction without length
    // falls back to world x.
    const btTransform frame(x_onto(dir.length2() > 0 ? dir : btVector3(1, 0, 0)),
                            to_bt(t->transform_point(anchor)));
    const btTransform pose_a = to_bt(t->position(), t->rotation());
    btRigidBody& rb_b = b ? *b->rb : btTypedConstraint::getFixedBody();
    const btTransform pose_b = b ? to_bt(connected_body->transform()->position(),
                                         connected_body->transform()->rotation())
                                 : btTransform::getIdentity();
    // Each body gets the same world frame seen from its own pose. With unrotated bodies at x 2 and
    // 5 and the anchor at x 3, the frames sit at 1 and -2. Without a partner pose_b is the
    // identity, so the second frame is the world frame itself.
    constraint_ = make(*a->rb, rb_b, pose_a.inverse() * frame, pose_b.inverse() * frame);
    // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
    // negation.
    w.world.addConstraint(constraint_.get(), !enable_collision);
    constraint_->setUserConstraintId(kInWorld);
    had_partner_ = b != nullptr;
    // A sleeping body would not react to the new constraint until something else woke it.
    a->rb->activate(true);
    if (b) b->rb->activate(true);
}

void Joint::detach() {
    // A constraint already dropped by the world is not removed a second time. The removal has to
    // come before the reset, since the world holds a plain pointer.
    if (attached())
        if (auto* w = PhysicsWorld::find()) w->impl().world.removeConstraint(constraint_.get());
    constraint_.reset();
}

// ---- kinds --------------------------------------------------------------------------------------

void HingeJoint::describe(Fields& f) {
    Joint::describe(f);
    f("useLimits", use_limits);
    f("minAngle", min_angle);
    f("maxAngle", max_angle);
}

std::unique_ptr<btTypedConstraint> HingeJoint::make(btRigidBody& a, btRigidBody& b, const btTransform& in_a,
                                                    const btTransform& in_b) const {
    // Bullet's hinge turns about its frame's z: turn the frames so that z is the joint's axis.
    const btTransform z_to_x(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    // Multiplying on the right turns each frame within its own space: a quarter turn about y takes
    // z onto the old x, and the anchor stays where it was.
    auto hinge = std::make_unique<btHingeConstraint>(a, b, in_a * z_to_x, in_b * z_to_x);
    if (use_limits) hinge->setLimit(min_angle * deg2rad, max_angle * deg2rad);
    return hinge;
}

void ConeTwistJoint::describe(Fields& f) {
    Joint::describe(f);
    f("swingSpan1", swing_span1);
    f("swingSpan2", swing_span2);
    f("twistSpan", twist_span);
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::make(btRigidBody& a, btRigidBody& b, const btTransform& in_a,
                                                        const btTransform& in_b) const {
    // The frames go in unturned, because Bullet's cone twists about the frame's x, which already
    // lies along the joint's axis.
    auto cone = std::make_unique<btConeTwistConstraint>(a, b, in_a, in_b);
    cone->setLimit(swing_span1 * deg2rad, swing_span2 * deg2rad, twist_span * deg2rad);
    return cone;
}

std::unique_ptr<btTypedConstraint> FixedJoint::make(btRigidBody& a, btRigidBody& b, const btTransform& in_a,
                                                    const btTransform& in_b) const {
    return std::make_unique<btFixedConstraint>(a, b, in_a, in_b);
}

}  // namespace engine
