#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

// Puts a cutscene object back where it began whenever the cutscene hides it.
class cutsceneObjectsReset : public engine::Behaviour {
public:
    void start() override;
    void on_disable() override;

private:
    bool recorded = false;
    engine::Vec3 startPosition{};
    engine::Quat startRotation{1, 0, 0, 0};
};
