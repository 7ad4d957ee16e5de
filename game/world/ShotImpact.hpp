#pragma once

#include "engine/core/Component.hpp"

// Where a gunman's shot lands (the impact effect its shot check leaves at the hit point): the
// player's character found within `Radius` takes `Damage` once, through its "ApplyDamage" message.
// What else is near the impact is left alone.
class ShotImpact : public engine::Behaviour {
public:
    int Damage = 20;
    float Radius = 0.4f;

    void start() override;
    void describe(engine::Fields& f) override;
};
