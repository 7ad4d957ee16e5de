#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class Rigidbody;

// Holds the body on its object to another body (or to the world) at an anchor. The connected
// body's side of the anchor is taken from where both bodies stand when the joint joins the world,
// so a ragdoll built in its rest pose keeps that pose's proportions.
//
// A joint joins the world at the first fixed step at which it is enabled on an active object and
// both bodies are in the world; one whose body leaves (deactivated, disabled, destroyed) drops out at
// once and joins again by itself when both are back. A joint whose connected body was destroyed stays out.
// Connected bodies do not collide with each other.
class Joint : public Behaviour {
public:
    Joint();
    Joint(const Joint& o);
    Joint& operator=(const Joint&) { return *this; }
    ~Joint() override;

    Ref<Rigidbody> connected_body;  // none: held to the world
    Vec3 anchor{0, 0, 0};           // in the object's own space
    Vec3 axis{1, 0, 0};             // in the object's own space: the hinge's axis, the twist axis
    bool enable_collision = false;  // let the two bodies collide

    // In the physics world now.
    bool attached() const;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
    void fixed_update() override;

protected:
    // The Bullet constraint between a and b, both given their frame at the anchor (x along axis).
    virtual std::unique_ptr<btTypedConstraint> make(btRigidBody& a, btRigidBody& b, const btTransform& in_a,
                                                    const btTransform& in_b) const = 0;

private:
    void attach();
    void detach();
    std::unique_ptr<btTypedConstraint> constraint_;
    bool had_partner_ = false;  // once held to a body, a joint never falls back to the world
};

// Turns about one axis, optionally between two angles (degrees, 0 straight as built).
class HingeJoint : public Joint {
public:
    bool use_limits = false;
    float min_angle = -45.0f;
    float max_angle = 45.0f;

    void describe(Fields& f) override;

protected:
    std::unique_ptr<btTypedConstraint> make(btRigidBody& a, btRigidBody& b, const btTransform& in_a,
                                            const btTransform& in_b) const override;
};

// A ball joint with a cone of swing around the axis and a twist about it (degrees): shoulders,
// hips, the neck.
class ConeTwistJoint : public Joint {
public:
    float swing_span1 = 45.0f;  // about the frame's y
    float swing_span2 = 45.0f;  // about the frame's z
    float twist_span = 20.0f;

    void describe(Fields& f) override;

protected:
    std::unique_ptr<btTypedConstraint> make(btRigidBody& a, btRigidBody& b, const btTransform& in_a,
                                            const btTransform& in_b) const override;
};

// Keeps the two bodies in the pose they had when it joined.
class FixedJoint : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> make(btRigidBody& a, btRigidBody& b, const btTransform& in_a,
                                            const btTransform& in_b) const override;
};

}  // namespace engine
