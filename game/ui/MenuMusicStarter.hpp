#pragma once

#include "engine/core/Component.hpp"

// Starts the main-menu music when the menu scene starts.
class MenuMusicStarter : public engine::Behaviour {
public:
    void start() override;
};
