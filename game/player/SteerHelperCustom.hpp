#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Rigidbody;
}

// Keeps the vehicle from tumbling in the air: its body's rotation is frozen while no ground lies
// within `rayHeight` below it, and free again once there is. The body is the one this object moves
// with (its own or a parent's).
class SteerHelperCustom : public engine::Behaviour {
public:
    int Threshold = 5;
    float rayHeight = 10;

    void start() override;
    void fixed_update() override;
    void describe(engine::Fields& f) override;

private:
    engine::Ref<engine::Rigidbody> rb;
    bool onGround = true;
};
