#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"
#include "game/core/ActivePlayer.hpp"

namespace engine {
class Transform;
}

// Tells whoever listens which player object is active: raised with its own transform whenever its
// object is enabled, so a form switch that enables another character re-targets the listeners.
class ActivePlayerScript : public engine::Behaviour {
public:
    static inline engine::StaticEvent<engine::Transform*>& activePlayerEvent = ActivePlayer::activePlayerEvent;
    void on_enable() override;
};

// The same for the active camera.
class ActiveCamera : public engine::Behaviour {
public:
    static inline engine::StaticEvent<engine::Transform*> activeCameraEvent;
    void on_enable() override;
};
