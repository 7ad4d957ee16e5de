#pragma once

#include "engine/core/Component.hpp"

class HumanAI;

// A pedestrian's bump volume: the player running into it knocks the pedestrian down for 120
// frames, whatever the frame rate.
class CharacterHitDetector : public engine::Behaviour {
public:
    engine::Ref<HumanAI> AI;

    void update() override;
    void on_trigger_enter(engine::Collider& other) override;
    void describe(engine::Fields& f) override;

private:
    bool Once = false;
    int AnimationFrameCounter = 0;
};
