#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class CharacterController;
class Collider;
}  // namespace engine

// Makes the character strike by itself while a car, a pedestrian or a building is within reach.
class AttackOnContact : public engine::Behaviour {
public:
    void start() override;
    void on_trigger_enter(engine::Collider& other) override { reach(other); }
    void on_trigger_stay(engine::Collider& other) override { reach(other); }

private:
    void reach(engine::Collider& other);
    engine::Ref<engine::CharacterController> animalController;
};
