#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

// Sends the city's police cars out again: a car taken out of play (wrecked, or left behind by a
// far-away player, which resets it and switches it off) sets out afresh from the place it started
// at, `redispatchDelay` seconds of game time later. Cars not in play when the dispatch wakes are
// sent out the same way.
class PoliceDispatch : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> cars;
    float redispatchDelay = 20;

    void awake() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    struct Start {
        engine::Vec3 position{0, 0, 0};
        engine::Quat rotation{1, 0, 0, 0};
        float out_for = 0;  // game seconds the car has been out of play
    };
    std::vector<Start> starts_;
};
