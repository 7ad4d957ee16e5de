#pragma once

#include "engine/core/Component.hpp"

// Switches its object off `delayTime` seconds after each time it is switched on.
class DisableAfterTime : public engine::Behaviour {
public:
    float delayTime = 1;

    void DisableObject();

    void on_enable() override;
    void describe(engine::Fields& f) override;
};
