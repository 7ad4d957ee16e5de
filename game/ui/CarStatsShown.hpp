#pragma once

#include "engine/core/Component.hpp"

// On a menu page that shows the permanent interface's car statistics (the chosen car and robot):
// the statistics come up with the page and go with it, unless another such page is still up.
class CarStatsShown : public engine::Behaviour {
public:
    void on_enable() override;
    void on_disable() override;
};
