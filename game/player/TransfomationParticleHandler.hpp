#pragma once

#include "engine/core/Component.hpp"

// The transformation effect: shown for 2 s of game time each time its object is switched on.
class TransfomationParticleHandler : public engine::Behaviour {
public:
    void on_enable() override;
};
