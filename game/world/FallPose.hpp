#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class Animator;
}

// Lays a pedestrian's body model down as its animator plays a fall: tipping forward over the
// "FallFront" state or backward over "FallBack", flat in the lying states that follow them, and
// getting up at `GetUpSpeed` once the animator has moved on. The model turns about its feet.
class FallPose : public engine::Behaviour {
public:
    float GetUpSpeed = 240;  // degrees per second

    // The model's tilt now, in degrees: positive face down, negative on its back.
    float Tilt() const { return tilt; }

    void awake() override;
    void late_update() override;
    void describe(engine::Fields& f) override;

private:
    engine::Ref<engine::Animator> animator;
    engine::Quat restRotation{1, 0, 0, 0};
    engine::Vec3 restPosition{0, 0, 0};
    float tilt = 0;
};
