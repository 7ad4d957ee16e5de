#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

// On a camera: the pointer's events reach the colliders this camera sees where no widget is under the
// pointer, and go to the collider's object or the nearest ancestor that handles them (a drag over a
// car on a turntable reaches the turntable's event trigger). Colliders on layers outside eventMask
// are passed through.
class PhysicsRaycaster : public Behaviour {
public:
    int eventMask = -1;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    // The nearest object hit through the screen point (pixels from the bottom-left) by the enabled
    // raycasters' cameras, or null.
    static GameObject* object_at(const Vec2& point);
};

}  // namespace engine
