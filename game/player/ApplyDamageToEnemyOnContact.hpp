#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// Ramming with the vehicle form: a traffic car met faster than 3 units per second is wrecked.
class ApplyDamageToEnemyOnContact : public engine::Behaviour {
public:
    float damageToApply = 40;
    int enemyLayerIndex = 8;
    float ExplosionRadius = 2;
    float ExplosionForce = 10;

    void start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void describe(engine::Fields& f) override;

private:
    engine::Ref<engine::Rigidbody> rb;
};
