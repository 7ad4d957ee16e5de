#pragma once

#include "engine/core/Component.hpp"

// Removes its object (a one-shot effect) `DestroyTime` seconds after it starts.
class AutoDestroy : public engine::Behaviour {
public:
    float DestroyTime = 0;

    void DestroyParticles();

    void start() override;
    void describe(engine::Fields& f) override;
};
