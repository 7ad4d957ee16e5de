#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class AudioSource;
class GameObject;
class VehicleController;
namespace ui {
class Image;
}
}  // namespace engine

// An enemy car's health: collisions with the player and shots wear it down while the car is under
// control; at zero it blows up and leaves play 1.2 s later, whole again.
class EnemyCarHealthSystem : public engine::Behaviour {
public:
    float totalHealth = 0;
    float currentHealth = 0;
    int damage = 0;
    engine::Ref<engine::ui::Image> slider;
    engine::Ref<engine::GameObject> particleDestroy;
    bool reached = false;
    engine::Ref<engine::AudioSource> aus;
    engine::Ref<engine::GameObject> sp;

    void TakeDamage(int val);
    void OnDeath();
    void Disable();

    void start() override;
    void update() override;
    void on_collision_enter(engine::Collision& collision) override;
    void describe(engine::Fields& f) override;

private:
    bool UnderControl() const;
    void Lose(float amount);
};
