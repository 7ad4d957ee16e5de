#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

// A cutscene prop that fires projectiles along its facing while its object is shown.
class CutsceneProjectileFiring : public engine::Behaviour {
public:
    bool fire = false;
    engine::Ref<engine::GameObject> projectileToSpawn;
    int speed = 0;
    float fireDelay = 0;

    void on_enable() override;
    void describe(engine::Fields& f) override;

private:
    engine::Routine Fire();
    void Shoot();
};
