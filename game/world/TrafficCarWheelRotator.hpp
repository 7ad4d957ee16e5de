#pragma once

#include <vector>

#include "engine/core/Component.hpp"

// Spins a traffic car's four wheels while it drives.
class TrafficCarWheelRotator : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Wheels;
    float CarWheelSpeed = 720.0f;
    bool WheelStop = false;

    void ToggleWheelPower(bool Switch);

    void update() override;
    void describe(engine::Fields& f) override;
};
