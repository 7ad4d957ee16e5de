#pragma once

#include "engine/core/Component.hpp"

// Turns its object about the vertical axis with the rotation touch pad ("Mouse X1").
class RotationTrackPad : public engine::Behaviour {
public:
    int speed = 2;

    void update() override;
    void describe(engine::Fields& f) override;
};
