#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Light;
}

// A light that goes dark now and then: lit in a frame exactly when a fresh draw is at most `speed`.
class FlickeringLights : public engine::Behaviour {
public:
    engine::Ref<engine::Light> flashingLight;
    float randomNumber = 0;
    float speed = 0.95f;

    void start() override;
    void update() override;
    void describe(engine::Fields& f) override;
};
