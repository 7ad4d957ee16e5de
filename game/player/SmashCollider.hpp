#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Collider;
}

// The ground smash and jump smash volume: while switched on it hits the first car, enemy, pedestrian
// or police car it finds, once; switching it off gives the next activation its hit back.
class SmashCollider : public engine::Behaviour {
public:
    int SmashDamage = 0;

    void on_trigger_enter(engine::Collider& other) override { hit(other); }
    void on_trigger_stay(engine::Collider& other) override { hit(other); }
    void on_disable() override { Once = false; }
    void describe(engine::Fields& f) override;

private:
    void hit(engine::Collider& other);
    bool Once = false;
};
