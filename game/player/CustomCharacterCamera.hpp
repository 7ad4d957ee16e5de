#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// The gameplay camera: orbits a focus point that trails the player, turned by the camera axes of the
// on-screen controls and, a while after the last manual turn, by itself toward the direction of
// travel. Anything between the player and the camera pulls the camera in front of it.
class CustomCharacterCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Focus;
    float FocusRadius = 1;
    float Distance = 5;
    float FocusCentering = 0.5f;
    engine::Vec2 OrbitAngles{45, 0};  // pitch, yaw
    float RotationSpeed = 90;
    float MinVerticalAngle = -30;
    float MaxVerticalAngle = 60;
    float AlignmentDelayTime = 5;
    float AlignmentSmoothingRange = 45;
    int ObstructionMask = -1;
    engine::Vec3 FocusPoint{0, 0, 0};
    engine::Vec3 PreviousFocusPoint{0, 0, 0};
    engine::Quat LookRotation{1, 0, 0, 0};
    float LastManualRotationTime = 0;
    float NegligibleMovementVector = 0.000001f;

    void awake() override;
    void late_update() override;
    void describe(engine::Fields& f) override;

private:
    void UpdateFocusPoint();
    bool ManualRotation();
    bool AutomaticRotation();
    void ConstrainAngles();

    engine::Ref<engine::Camera> RegularCamera;
};
