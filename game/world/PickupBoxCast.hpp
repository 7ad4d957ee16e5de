#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"

// A diagnostic: every physics step it sweeps a box ahead of its collider and logs what it meets.
class PickupBoxCast : public engine::Behaviour {
public:
    int castLayer = 0;  // layer bits

    void start() override;
    void fixed_update() override;
    void describe(engine::Fields& f) override;

private:
    float distance = 0;
    float speed = 0;
    engine::Ref<engine::Collider> collider;
};
