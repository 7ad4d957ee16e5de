#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Collider;
}

// The energy ball volume: while switched on it hits the first car, enemy, pedestrian or police car
// it finds, once. A car it enters also loses its wheels' drive; one it finds already inside does not.
class EnergyCollider : public engine::Behaviour {
public:
    int EnergyDamage = 0;

    void on_trigger_enter(engine::Collider& other) override { hit(other, true); }
    void on_trigger_stay(engine::Collider& other) override { hit(other, false); }
    void on_disable() override { Once = false; }
    void describe(engine::Fields& f) override;

private:
    void hit(engine::Collider& other, bool entering);
    bool Once = false;
};
