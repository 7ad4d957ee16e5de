#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Collider;
}

// A blow that lands on everything it enters, every time: cars, pedestrians and buildings, which
// also show their hit effect where the blow is.
class ApplyDamageToVehicles : public engine::Behaviour {
public:
    int damage = 100;

    void on_trigger_enter(engine::Collider& other) override;
    void describe(engine::Fields& f) override;
};
