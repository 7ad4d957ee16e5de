#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class Rigidbody;

// A car on a physics body: four suspension rays hold it up, the driven wheels push it along its
// forward axis, the tyres take away sideways sliding, and the steering turns it by a bicycle model
// whose steering angle narrows with speed. The body is the Rigidbody on this object or above it (the
// player's vehicle form shares the character's body); its centre of mass is that object's origin, so
// placing the origin low keeps the car on its wheels.
//
// Whoever drives (the player's controls, an AI) writes the input fields every frame; they act in the
// fixed steps that follow.
class VehicleController : public Behaviour {
public:
    // Driver's input.
    float throttle = 0;  // -1 (reverse) to 1 (full); against the motion it brakes
    float brake = 0;     // 0 to 1: the brake pedal
    float steering = 0;  // -1 (full left) to 1 (full right)
    float boost = 0;     // above 1: the boost is on

    // Engine and brakes, in metres and seconds.
    float max_speed = 22;
    float boost_max_speed = 34;
    float reverse_max_speed = 7;
    float acceleration = 9;
    float boost_acceleration = 16;
    float brake_deceleration = 20;
    float rolling_deceleration = 1.5f;  // with no throttle
    // Steering: full lock at a standstill, narrowing to high_speed_steer_angle at max_speed.
    float max_steer_angle = 32;
    float high_speed_steer_angle = 7;
    float wheelbase = 2.7f;
    float grip = 10;  // share of the sideways speed the tyres take away per second (times the step)
    // Suspension: wheel attach points in this object's space, rest length below them, spring
    // frequency and damping ratio (from the body's mass, so any mass rides alike).
    // The defaults fit a car whose wheels touch the ground at its origin.
    std::vector<Vec3> wheel_positions{{-0.86f, 0.6f, 1.45f}, {0.86f, 0.6f, 1.45f}, {-0.86f, 0.6f, -1.45f},
                                      {0.86f, 0.6f, -1.45f}};
    float suspension_length = 0.65f;
    float suspension_frequency = 2.2f;
    float suspension_damping = 0.7f;

    // Speed along the car's forward axis, negative when reversing.
    float speed() const { return forward_speed_; }
    int wheels_on_ground() const { return wheels_on_ground_; }
    bool boost_on() const { return boost > 1; }
    // The driver has the car: at least two wheels on the ground and the car no more than 60 degrees
    // from upright. Input does nothing while it is not.
    bool under_control() const { return under_control_; }
    // The body driven, or nullptr.
    Rigidbody* body() const;

    void describe(Fields& f) override;
    void on_disable() override;
    void fixed_update() override;

private:
    void drive(Rigidbody& rb, const Vec3& ground_normal, float dt);
    int wheels_on_ground_ = 0;
    float forward_speed_ = 0;
    bool under_control_ = false;
};

}  // namespace engine
