#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class Transform;
}

// Keeps the population spawner riding on the active player: each time another player object
// becomes active, the spawner becomes its child at its origin.
class SetSpawnerChildOfActiveCameraAtRuntime : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> trafficSpawner;

    void on_enable() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;

private:
    void Attach(engine::Transform* player);
    engine::Event<engine::Transform*>::Token token_ = 0;
};
