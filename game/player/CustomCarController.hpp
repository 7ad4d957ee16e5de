#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class VehicleController;
}

// Leans the vehicle's body model into its steering: a turn about the local axis (5, 1, 5) of
// `maxYRotation` degrees at full lock from the pose it woke in. The steering is the vehicle
// controller's on this object or above it (the model is a child of the driven form).
class CustomCarController : public engine::Behaviour {
public:
    float maxYRotation = 5;
    float rotationSpeed = 5;

    void awake() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    engine::Ref<engine::VehicleController> carController;
    engine::Quat restRotation{1, 0, 0, 0};
};
