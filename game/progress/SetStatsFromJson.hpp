#pragma once

#include "engine/core/Component.hpp"

// Marks objects whose stats were to come from the saved snapshot; it does nothing when it starts.
class SetStatsFromJson : public engine::Behaviour {
public:
    void start() override {}
};
