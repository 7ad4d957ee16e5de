#pragma once

#include <vector>

#include "engine/core/Component.hpp"

// Spins a traffic car's four wheels while it drives, within 100 m of the player's character (or
// always, with no player in the scene): farther away they stand still, and turn on from there.
class TrafficCarWheelRotator : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Wheels;
    float CarWheelSpeed = 720.0f;
    bool WheelStop = false;

    void ToggleWheelPower(bool Switch);

    void update() override;
    void describe(engine::Fields& f) override;
};
