#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class Animator;
}

// Lays a pedestrian's body model down as its animator plays a fall: tipping forward over the
// "FallFront" state or backward over "FallBack", flat in the lying states that follow them, and
// getting up at `GetUpSpeed` once the animator has moved on. The model turns about its feet.
// The model's pose is this component's alone. Standing up in a state that is no fall, it leaves the
// animator and the model alone until the animator changes state (a city has a thousand of them).
class FallPose : public engine::Behaviour {
public:
    float GetUpSpeed = 240;  // degrees per second

    // The model's tilt now, in degrees: positive face down, negative on its back.
    float Tilt() const { return tilt; }

    void awake() override;
    void on_enable() override;
    void on_destroy() override;
    void late_update() override;
    void describe(engine::Fields& f) override;

private:
    bool watching = true;  // false: standing, the animator in no fall state, since it last changed
    float tilt = 0;
    engine::Ref<engine::Animator> animator;
    engine::Event<>::Token subscription = 0;
    engine::Quat restRotation{1, 0, 0, 0};
    engine::Vec3 restPosition{0, 0, 0};
};
