#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

// Spins its object about a local axis (a helicopter's rotor) at `Speed` degrees per second.
class Rotator : public engine::Behaviour {
public:
    float Speed = 359;
    engine::Vec3 axis{0, 1, 0};

    void update() override;
    void describe(engine::Fields& f) override;
};
