#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

// Makes its object beat: up to a scale and back, for ever, while it is on.
class Pulsator : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> myTransfrom;  // its own transform when the scene gives none
    engine::tween::Tween myTween;

    // From now on beats to `scale`, each way taking pulsingFrequency seconds.
    void pulseScale(float scale, float pulsingFrequency);
    // Stops where the beat is now.
    void stopPulsing();

    void on_enable() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;
};
