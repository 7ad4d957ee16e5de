#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

// Turns its object toward the destination and drives it forward at a set speed: a traffic car in
// vehicle mode, a pedestrian otherwise. It can be braked, held by an obstacle and switched off.
class CharacterNavigationController : public engine::Behaviour {
public:
    float MovementSpeed = 5.0f;
    float StartingSpeed = 1.0f;
    float RotationSpeed = 120.0f;
    float StopDistance = 1.0f;
    engine::Vec3 Destination{0, 0, 0};
    bool ReachedDestination = false;
    bool HurdleAhead = false;
    bool Stopped = false;
    int StopToMaxSpeedAccelaerationDelay = 30;
    int _StopToMaxSpeedAccelerationDelay = 30;
    bool isVehicle = true;
    bool EngineRunning = true;

    void SetDestination(const engine::Vec3& _Destination);
    void ResetAccelerationDelay();
    void KillPower();
    void RestartPower();
    void Brakes();

    void awake() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    engine::Transform* own_transform_ = nullptr;  // an object keeps its transform for life
};
