#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

// A robot that falls apart into its parts (its direct children, each with a body) for `lifeTime`
// seconds, then snaps back together under `myParent` and switches itself off.
class DestroyByTimeExtended : public engine::Behaviour {
public:
    float lifeTime = 0;
    std::vector<engine::Quat> robotPartsRotation;
    std::vector<engine::Vec3> robotPartsPosition;
    engine::Ref<engine::Transform> myParent;

    void GetRobotPartsTransform();
    void DisableDestrucableRobot();
    void RestRobotPartsTransform();

    void start() override;
    void on_enable() override;
    void describe(engine::Fields& f) override;

private:
    bool recorded_ = false;
};
