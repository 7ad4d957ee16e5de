#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

// A plain third-person camera for a character: behind and above its target (about 6.8 m back and
// 3.7 m up), following smoothly,
// orbiting with the camera controls, swinging back behind a target that moves on its own, and never
// behind a wall (it comes forward to the first solid thing between it and the target).
class ThirdPersonCamera : public Behaviour {
public:
    Ref<Transform> target;
    float distance = 7;
    float look_height = 2.0f;   // the point looked at, above the target's origin: over the robot's shoulder
    float pitch = 14;           // degrees down
    float yaw = 0;              // degrees, clockwise from +Z
    float min_pitch = -20, max_pitch = 60;
    float orbit_speed = 120;    // degrees per second at full camera input
    float follow_sharpness = 10;  // how fast it catches up (per second)
    float align_delay = 2;      // seconds after the last orbit input before it swings back
    float align_speed = 1.5f;   // share of the way back behind the target per second
    float wall_margin = 0.3f;

    // Read from the input layer every frame when set; otherwise whoever drives writes `orbit`.
    bool player_controlled = true;
    Vec2 orbit{0, 0};  // x turns, y tilts; -1 to 1

    // Places the camera where it belongs at once (a scene start, a respawn).
    void snap();

    void describe(Fields& f) override;
    void start() override;
    void late_update() override;

private:
    Vec3 wanted_position(Vec3& pivot) const;
    void poll_input();
    float idle_ = 0;
    Vec3 last_target_{0, 0, 0};
};

}  // namespace engine
