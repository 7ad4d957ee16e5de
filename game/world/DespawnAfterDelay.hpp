#pragma once

#include "engine/core/Component.hpp"

// An effect spawned from the explosions pool goes back to it `delay` seconds after it appears.
class DespawnAfterDelay : public engine::Behaviour {
public:
    int delay = 0;

    void on_enable() override;
    void describe(engine::Fields& f) override;
};
