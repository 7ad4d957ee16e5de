#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

namespace engine {
class Transform;
}

// Turns its object toward a point on the level, keeping it upright (yaw only); scene buttons call
// LookTo.
class LookAtTarget : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<LookAtTarget>> Instance;  // first wins
    float HValu = 0;
    float VValu = 0;

    void LookTo(engine::Transform* point);
    void LockToPlayer() {}

    void awake() override;
    void start() override;
    void describe(engine::Fields& f) override;
};
