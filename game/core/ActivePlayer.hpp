#pragma once

#include "engine/core/Statics.hpp"

namespace engine {
class Transform;
}

// The event that says which player object is now active, raised with its transform whenever a player
// form object is enabled. The player's forms raise it; the city below them listens (pickups learn
// whom to measure from), so it lives here.
class ActivePlayer {
public:
    static inline engine::StaticEvent<engine::Transform*> activePlayerEvent;
};
