#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

// Keeps one enemy car in play at a time: a car enabled while another is in play leaves at once.
class EnableOneEnemyCarAtOnce : public engine::Behaviour {
public:
    static inline engine::Static<int> carsEnabledCount{0};

    void on_enable() override;
    void on_disable() override;
};
