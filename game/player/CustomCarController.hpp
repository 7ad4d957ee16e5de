#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class VehicleController;
}

// Leans the vehicle body into its steering: a turn about the local axis (5, 1, 5) of
// `maxYRotation` degrees at full lock, every frame.
class CustomCarController : public engine::Behaviour {
public:
    float maxYRotation = 5;
    float rotationSpeed = 5;

    void awake() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    engine::Ref<engine::VehicleController> carController;
};
