#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

// Takes a traffic car out of play quietly (no explosion, no score). Its other fields are kept for
// the scene data.
class TrafficCarBehavior : public engine::Behaviour {
public:
    int Randomizer = 0;
    engine::Color RobotMaterialColor{1, 1, 1, 1};
    bool Hostile = true;

    void DeactivateCar();

    void start() override;
    void describe(engine::Fields& f) override;
};
