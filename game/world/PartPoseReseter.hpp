#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

// Records the world pose of a set of parts when it starts and can put them back there.
class PartPoseReseter : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> partsToReset;
    std::vector<engine::Vec3> partPositions;
    std::vector<engine::Quat> partRotations;

    void SavePositions();
    void ResetPositions();

    void start() override { SavePositions(); }
    void describe(engine::Fields& f) override;
};
