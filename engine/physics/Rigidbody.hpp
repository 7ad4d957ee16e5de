#pragma once

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

namespace detail {
struct BodySlot;
}

// How add_force and add_torque read their amount.
enum class ForceMode {
    Force = 0,           // newtons, spread over the step (mass matters)
    Impulse = 1,         // an instant kick (mass matters)
    VelocityChange = 2,  // an instant change of velocity (mass ignored)
    Acceleration = 5,    // spread over the step, mass ignored
};

// Degrees of freedom the simulation may not change, in world axes. Flags: combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}
// True when every flag of `flags` is set in `c`.
constexpr bool has_constraints(RigidbodyConstraints c, RigidbodyConstraints flags) {
    return (static_cast<int>(c) & static_cast<int>(flags)) == static_cast<int>(flags);
}

// A moving body. Its colliders are those on its object and below it (down to another Rigidbody).
// Dynamic bodies are moved by the simulation and write their transform after every fixed step;
// kinematic bodies follow their transform (or move_position / move_rotation) and push others.
// The centre of mass is the object's origin.
//
// The settings are plain fields: a change takes effect at the next call on the body, step or query.
class Rigidbody : public Behaviour {
public:
    Rigidbody() = default;
    // Template copies are made from the description: settings only, never what it is doing.
    Rigidbody(const Rigidbody&) = delete;
    Rigidbody& operator=(const Rigidbody&) = delete;
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;           // linear damping per second
    float angular_drag = 0.05f;  // angular damping per second
    bool use_gravity = true;
    bool is_kinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vec3 velocity() const;
    void set_velocity(const Vec3& v);
    // Radians per second about each world axis.
    Vec3 angular_velocity() const;
    void set_angular_velocity(const Vec3& w);

    void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);
    void add_relative_force(const Vec3& force, ForceMode mode = ForceMode::Force);
    void add_force_at_position(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void add_torque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void add_relative_torque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `position`: full force at the centre, falling off linearly to nothing at
    // `radius` (measured to the nearest point of the body's box; radius 0 means no fall-off). The
    // direction is taken from a centre moved down by `upwards_modifier`, which lifts bodies.
    void add_explosion_force(float force, const Vec3& position, float radius, float upwards_modifier = 0.0f,
                             ForceMode mode = ForceMode::Force);

    // World pose of the body (its transform's while it is not in the world).
    Vec3 position() const;
    Quat rotation() const;
    // Moves the body at the next fixed step (the transform follows then). Meant for kinematic bodies;
    // a dynamic body is placed there.
    void move_position(const Vec3& p);
    void move_rotation(const Quat& q);

    void sleep();
    void wake_up();
    bool is_sleeping() const;

    // In the physics world now: enabled and on an active object.
    bool in_world() const { return slot_ != nullptr; }

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    friend class PhysicsWorld;
    void apply_force(const Vec3& force, const Vec3* at, ForceMode mode);
    void set_speed(const Vec3& v, bool angular);
    // The body's place in the world with its settings brought up to date, or nullptr.
    detail::BodySlot* live() const;

    detail::BodySlot* slot_ = nullptr;
    // Kept while the body is out of the world, handed over when it joins.
    Vec3 velocity_{0, 0, 0};
    Vec3 angular_velocity_{0, 0, 0};
    bool asleep_ = false;
    std::optional<Vec3> pending_position_;
    std::optional<Quat> pending_rotation_;
};

}  // namespace engine
