#pragma once

#include "engine/core/Component.hpp"

// Switches its object off `LifeTime` seconds after each time it is switched on. A `LifeTime`
// changed while it runs holds only until the object goes off; then the configured value is back.
class DeactiveDelay : public engine::Behaviour {
public:
    float LifeTime = 3;

    void Deactivate();

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;

private:
    float _LifeTime = 3;
};
