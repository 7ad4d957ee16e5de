#pragma once

#include "engine/core/Component.hpp"

// Sets its object's distance along the diagonal (-1, 1, 1) from its parent; the scene's zoom
// control calls AdjustPosition.
class CameraZoom : public engine::Behaviour {
public:
    float position = 1;

    void AdjustPosition(float newPosition) { position = newPosition; }
    void update() override;
    void describe(engine::Fields& f) override;
};
