/*
 * Holds a car up on springs and drives it, one fixed step at a time. fixed_update() casts a ray
 * down from each wheel position, turns the compression into a spring and damper force, and judges
 * from the hits whether the driver has control. Only then does drive() read the input fields and
 * rewrite the body's velocity along, across and about the ground normal. So the suspension works
 * through forces, the engine, tyres and steering through velocities set directly.
 */
#include "engine/packages/vehicle/VehicleController.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/packages/character/GroundProbe.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

ENGINE_COMPONENT(VehicleController)

namespace {

constexpr float kTwoPi = 6.28318530718f;
// cos(60 degrees): beyond this tilt the car is on its side or roof.
constexpr float kUprightLimit = 0.5f;
// Below this forward speed the pedal against the motion selects reverse (or forward) instead of braking.
constexpr float kStandstill = 0.5f;

// Moves a forward speed towards `target` by at most `step`.
float approach(float v, float target, float step) { return move_towards(v, target, step); }

}  // namespace

void VehicleController::describe(Fields& f) {
    f("throttle", throttle);
    f("brake", brake);
    f("steering", steering);
    f("boost", boost);
    f("maxSpeed", max_speed);
    f("boostMaxSpeed", boost_max_speed);
    f("reverseMaxSpeed", reverse_max_speed);
    f("acceleration", acceleration);
    f("boostAcceleration", boost_acceleration);
    f("brakeDeceleration", brake_deceleration);
    f("rollingDeceleration", rolling_deceleration);
    f("maxSteerAngle", max_steer_angle);
    f("highSpeedSteerAngle", high_speed_steer_angle);
    f("wheelbase", wheelbase);
    f("grip", grip);
    f("wheelPositions", wheel_positions);
    f("suspensionLength", suspension_length);
    f("suspensionFrequency", suspension_frequency);
    f("suspensionDamping", suspension_damping);
}

Rigidbody* VehicleController::body() const {
    return game_object() ? game_object()->get_component_in_parent<Rigidbody>() : nullptr;
}

// Only fixed_update() refreshes these two, so without the reset a disabled car could go on
// reporting wheels on the ground.
void VehicleController::on_disable() {
    wheels_on_ground_ = 0;
    under_control_ = false;
}

void VehicleController::fixed_update() {
    Rigidbody* rb = body();
    if (!rb || rb->is_kinematic || !rb->in_world()) {
        wheels_on_ground_ = 0;
        under_control_ = false;
        return;
    }
    const float dt = time::fixed_delta_time();
    Transform& t = *transform();
    const Vec3 up = t.up();
    const Vec3 centre = rb->position();
    const Vec3 v = rb->velocity();
    const Vec3 w = rb->angular_velocity();

    // Springs per wheel from the body's mass: each corner carries a quarter of it.
    const float corner_mass = rb->mass / static_cast<float>(std::max<std::size_t>(1, wheel_positions.size()));
    const float omega = kTwoPi * suspension_frequency;
    // A spring with k = m * omega^2 swings at the wanted frequency whatever the mass. At 2.2 Hz
    // omega is 13.8, so under gravity of 9.81 the car settles 9.81 / 191 = 0.05 m into its travel:
    // the default 0.65 length less the 0.6 attach height.
    const float k = corner_mass * omega * omega;
    const float c = 2.0f * suspension_damping * corner_mass * omega;

    int grounded = 0;
    Vec3 normal_sum{0, 0, 0};
    for (const Vec3& local : wheel_positions) {
        const Vec3 attach = t.transform_point(local);
        auto hit = probe_ground(attach, -up, suspension_length, rb);
        if (!hit) continue;
        ++grounded;
        normal_sum += hit->normal;
        const float compression = suspension_length - hit->distance;
        const Vec3 point_velocity = v + glm::cross(w, attach - centre);
        // Clamped at zero because a fast rising corner makes the damper outweigh the spring, and
        // the ground cannot pull a car down.
        const float force = std::max(0.0f, k * compression - c * glm::dot(point_velocity, up));
        rb->add_force_at_position(up * force, attach);
    }
    wheels_on_ground_ = grounded;
    // With no hits the sum is zero and has no direction, so the car's own up stands in.
    const Vec3 ground_normal = grounded > 0 ? normalized(normal_sum) : up;
    under_control_ = grounded >= 2 && glm::dot(up, vec3::up) > kUprightLimit;
    forward_speed_ = glm::dot(v, t.forward());
    if (under_control_) drive(*rb, ground_normal, dt);
}

void VehicleController::drive(Rigidbody& rb, const Vec3& n, float dt) {
    // The car's axes laid on the ground it stands on.
    Vec3 fwd = transform()->forward();
    fwd = normalized(fwd - n * glm::dot(fwd, n));
    const Vec3 right = glm::cross(n, fwd);
    Vec3 v = rb.velocity();
    const float vf = glm::dot(v, fwd);
    const float vl = glm::dot(v, right);

    const float t = clamp(throttle, -1.0f, 1.0f);
    const float b = clamp01(brake);
    const bool boosting = boost_on() && t > 0;
    const float top = boosting ? boost_max_speed : max_speed;
    const float accel = boosting ? boost_acceleration : acceleration;

    float next = vf;
    // Rolling backwards faster than kStandstill, the pedal brakes towards zero; between -0.5 and 0
    // the car falls through to plain acceleration, so it does not have to stop first.
    if (t > 0 && vf < -kStandstill) {
        next = approach(vf, 0, brake_deceleration * t * dt);
    } else if (t < 0 && vf > kStandstill) {
        next = approach(vf, 0, brake_deceleration * -t * dt);
    } else if (t > 0) {
        // Above the top speed (the boost just ended, downhill) the car only slows by rolling.
        next = vf < top * t ? std::min(vf + accel * t * dt, top * t) : approach(vf, top * t, rolling_deceleration * dt);
    } else if (t < 0) {
        // t is negative here, so half reverse throttle gives a limit of 7 * -0.5 = -3.5.
        const float reverse_top = reverse_max_speed * t;
        next = vf > reverse_top ? std::max(vf - acceleration * -t * dt, reverse_top)
                                : approach(vf, reverse_top, rolling_deceleration * dt);
    } else {
        next = approach(vf, 0, rolling_deceleration * dt);
    }
    // The brake works on top of the throttle: at 10 m/s with both full and a 0.02 s step, 10 +
    // 0.18 - 0.4 = 9.78.
    if (b > 0) next = approach(next, 0, brake_deceleration * b * dt);

    // With grip 10 and a 0.02 s step, 0.8 of the sideways speed is left; the clamp keeps a large
    // grip from reversing the slide.
    const float lateral = vl * std::max(0.0f, 1.0f - grip * dt);
    v += fwd * (next - vf) + right * (lateral - vl);
    rb.set_velocity(v);
    forward_speed_ = next;

    // Bicycle model: yaw rate = speed / wheelbase * tan(steering angle); a standing car does not turn.
    const float s = clamp(steering, -1.0f, 1.0f);
    const float share = clamp01(std::fabs(next) / std::max(0.1f, max_speed));
    const float angle = s * lerp(max_steer_angle, high_speed_steer_angle, share) * deg2rad;
    // At 11 m/s the default angle is halfway, 19.5 degrees, giving 11 / 2.7 * 0.354 = 1.44 rad/s.
    // A negative speed flips the sign, as in a car backing up.
    const float yaw_rate = next / std::max(0.1f, wheelbase) * std::tan(angle);
    Vec3 w = rb.angular_velocity();
    // Replaces only the spin about the ground normal; pitch and roll stay with the suspension.
    w += n * (yaw_rate - glm::dot(w, n));
    rb.set_angular_velocity(w);
    if (std::fabs(t) > 0 || std::fabs(s) > 0 || b > 0) rb.wake_up();
}

}  // namespace engine
