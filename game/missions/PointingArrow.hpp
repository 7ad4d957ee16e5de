#pragma once

#include "engine/core/Component.hpp"

// The older objective arrow: every frame it turns towards the first well-known objective object
// that exists, looked up by name.
class PointingArrow : public engine::Behaviour {
public:
    void update() override;
};
