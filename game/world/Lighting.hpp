#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Light;
}

// One light's intensity effect: a swing between two levels while flashing, else a fade-out, with
// timed flash, reversal, hold and end-of-flashing steps from its start.
class Lighting : public engine::Behaviour {
public:
    float lighting = 1;
    engine::Ref<engine::Light> lightPower;
    bool flashFlg = false;
    float flashTimer = 0.3f;
    bool lightKeepFlg = false;
    float revOnTime = 0;
    float keepOnTime = 0;
    float keepTime = 0;
    bool flashingFlg = false;
    float minLight = 0;
    float maxLight = 1;
    bool lightOffFlg = false;
    float flashingOff = 0;
    float flashingOffPower = 0;
    float flashingOffIntensity = 1;

    void start() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    engine::Routine Flash();
    engine::Routine Reverse();
    engine::Routine KeepOn();
    engine::Routine EndFlashing();
};
