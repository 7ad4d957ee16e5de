#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/PersistentEvent.hpp"

// Raises a scene-wired event when the player's body enters its trigger volume.
class InvokeEventOnPlayerEnter : public engine::Behaviour {
public:
    engine::PersistentEvent eventToInvoke;

    void on_trigger_enter(engine::Collider& other) override;
    void describe(engine::Fields& f) override;
};
