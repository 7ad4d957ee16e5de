#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Transform;
}

// The route shown to the player: what the quest parts and the player manager see of the route
// finder, so that they need not know how the route is found and drawn.
class RouteGuidance : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> source;
    engine::Ref<engine::Transform> target;
    bool showPath = false;

    void TogglePathRendering(bool state) { showPath = state; }
    // Removes the drawn route and switches it off.
    virtual void ResetPathRendering() = 0;
};
