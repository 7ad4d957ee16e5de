#pragma once

#include "engine/core/Component.hpp"

// Puts a recycled car or pedestrian back to its starting state.
class Resetter : public engine::Behaviour {
public:
    void ResetToOriginalState();
};
