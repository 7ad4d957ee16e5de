#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class Transform;
}

// A mouse orbit around where the target stood when it started: dragging with the second pointer
// button turns it, the wheel moves it in and out.
class CameraOrbit : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 2;
    float xSpeed = 5;
    float ySpeed = 5;
    float yMinLimit = -90;
    float yMaxLimit = 90;
    float distanceMin = 2;
    float distanceMax = 10;

    void start() override;
    void late_update() override;
    void describe(engine::Fields& f) override;

private:
    engine::Vec3 fixedPosition{0, 0, 0};
    float rotationYAxis = 0;
    float rotationXAxis = 0;
};
