/*
 * Each late_update moves the focus point after the player, turns the orbit angles, then places the
 * camera behind the focus point and pulls it in if a box cast meets something. The order matters:
 * AutomaticRotation takes its heading from the step UpdateFocusPoint has just made, and it runs
 * only when ManualRotation saw no input. OrbitAngles is the shared state, and LookRotation is
 * rebuilt from it when either method returns true.
 */
#include "game/player/CustomCharacterCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/media/Camera.hpp"
#include "engine/physics/Physics.hpp"

ENGINE_COMPONENT(CustomCharacterCamera)

namespace {

// The signed shortest turn from one angle to another, in degrees (-180 to 180).
float delta_angle(float from, float to) {
    // fmod keeps the sign of its input, so one correction is enough: from 350 to 10 gives -340,
    // which becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

void CustomCharacterCamera::describe(engine::Fields& f) {
    f("Focus", Focus);
    f("FocusRadius", FocusRadius);
    f("Distance", Distance);
    f("FocusCentering", FocusCentering);
    f("OrbitAngles", OrbitAngles);
    f("RotationSpeed", RotationSpeed);
    f("MinVerticalAngle", MinVerticalAngle);
    f("MaxVerticalAngle", MaxVerticalAngle);
    f("AlignmentDelayTime", AlignmentDelayTime);
    f("AlignmentSmoothingRange", AlignmentSmoothingRange);
    f("ObstructionMask", ObstructionMask);
}

void CustomCharacterCamera::awake() {
    RegularCamera = get_component<engine::Camera>();
    // Starts the focus point on the target, so the first frames do not trail in from the origin.
    if (Focus) FocusPoint = Focus->position();
    transform()->set_local_rotation(engine::euler(OrbitAngles.x, OrbitAngles.y, 0));
}

void CustomCharacterCamera::late_update() {
    if (!Focus) return;
    UpdateFocusPoint();
    if (ManualRotation() || AutomaticRotation()) {
        ConstrainAngles();
        LookRotation = engine::euler(OrbitAngles.x, OrbitAngles.y, 0);
    } else {
        LookRotation = transform()->local_rotation();
    }

    const engine::Vec3 lookDirection = LookRotation * engine::vec3::forward;
    engine::Vec3 lookPosition = FocusPoint - lookDirection * Distance;
    const engine::Camera* camera = RegularCamera.get();
    const float nearPlane = camera ? camera->near_clip_plane : 0.3f;
    const engine::Vec3 rectOffset = lookDirection * nearPlane;
    engine::Vec3 rectPosition = lookPosition + rectOffset;
    const engine::Vec3 castFrom = Focus->position();
    const engine::Vec3 castLine = rectPosition - castFrom;
    const float castDistance = engine::magnitude(castLine);
    if (castDistance > 0) {
        const engine::Vec3 castDirection = castLine / castDistance;
        // Half the height of the near plane's rectangle: the cast sweeps the whole area the camera
        // looks through, not a single point.
        const float halfHeight = nearPlane * std::tan(engine::deg2rad * 0.5f * (camera ? camera->field_of_view : 60.0f));
        const engine::Vec3 halfExtents(halfHeight * (camera ? camera->aspect() : 1.0f), halfHeight, 0);
        if (auto hit = engine::physics::box_cast(castFrom, halfExtents, castDirection, LookRotation, castDistance,
                                                 static_cast<std::uint32_t>(ObstructionMask), false)) {
            // The rectangle stops where the box met something, and the camera sits one near-plane
            // distance behind it.
            rectPosition = castFrom + castDirection * hit->distance;
            lookPosition = rectPosition - rectOffset;
        }
    }
    transform()->set_position_and_rotation(lookPosition, LookRotation);
}

void CustomCharacterCamera::UpdateFocusPoint() {
    PreviousFocusPoint = FocusPoint;
    const engine::Vec3 target = Focus->position();
    if (FocusRadius <= 0) {
        FocusPoint = target;
        return;
    }
    const float d = engine::distance(target, FocusPoint);
    // The share of the old offset that is kept. With FocusCentering at 0.5, half of it is left
    // after one second at any frame rate. Beyond the radius a second limit applies: 4 units away
    // with a radius of 1 gives at most 0.25, leaving the point 1 unit behind.
    float t = 1;
    if (d > 0.01f && FocusCentering > 0) t = std::pow(1 - FocusCentering, engine::time::delta_time());
    if (d > FocusRadius) t = std::min(t, FocusRadius / d);
    FocusPoint = target + (FocusPoint - target) * engine::clamp01(t);
}

bool CustomCharacterCamera::ManualRotation() {
    const engine::Vec2 input(engine::input::axis("Vertical Camera"), engine::input::axis("Horizontal Camera"));
    const float e = 0.001f;
    if (input.x < -e || input.x > e || input.y < -e || input.y > e) {
        // The vertical axis drives pitch and the horizontal one yaw, in unscaled time so that the
        // time scale does not change the turning speed.
        OrbitAngles += RotationSpeed * engine::time::unscaled_delta_time() * input;
        LastManualRotationTime = static_cast<float>(engine::time::realtime_since_startup());
        return true;
    }
    return false;
}

bool CustomCharacterCamera::AutomaticRotation() {
    if (static_cast<float>(engine::time::realtime_since_startup()) - LastManualRotationTime < AlignmentDelayTime)
        return false;
    const engine::Vec2 movement(FocusPoint.x - PreviousFocusPoint.x, FocusPoint.z - PreviousFocusPoint.z);
    const float movementDeltaSqr = movement.x * movement.x + movement.y * movement.y;
    if (movementDeltaSqr < NegligibleMovementVector) return false;
    float headingAngle = std::acos(engine::clamp(movement.y / std::sqrt(movementDeltaSqr), -1.0f, 1.0f)) * engine::rad2deg;
    // acos covers only 0 to 180 degrees, so a step toward negative x is mirrored: (-1, 0) gives 90
    // and becomes 270.
    if (movement.x < 0) headingAngle = 360 - headingAngle;
    const float deltaAbs = std::fabs(delta_angle(OrbitAngles.y, headingAngle));
    // Taking the smaller of frame time and squared step makes tiny movements turn the camera more
    // slowly.
    float rotationChange = RotationSpeed * std::min(engine::time::unscaled_delta_time(), movementDeltaSqr);
    // Eases the turn close to the heading and close to its opposite: with a range of 45, being 9
    // or 171 degrees off both turn at a fifth of the speed.
    if (deltaAbs < AlignmentSmoothingRange)
        rotationChange *= deltaAbs / AlignmentSmoothingRange;
    else if (180 - deltaAbs < AlignmentSmoothingRange)
        rotationChange *= (180 - deltaAbs) / AlignmentSmoothingRange;
    const float d = delta_angle(OrbitAngles.y, headingAngle);
    OrbitAngles.y += std::clamp(d, -rotationChange, rotationChange);
    return true;
}

void CustomCharacterCamera::ConstrainAngles() {
    OrbitAngles.x = engine::clamp(OrbitAngles.x, MinVerticalAngle, MaxVerticalAngle);
    if (OrbitAngles.y < 0)
        OrbitAngles.y += 360;
    else if (OrbitAngles.y >= 360)
        OrbitAngles.y -= 360;
}
