#pragma once

#include "engine/core/Component.hpp"

// The daily-reward claim; claiming gives nothing yet.
class OnClaimDailyRewardScript : public engine::Behaviour {
public:
    // The character carousels (robots, vehicles, animals); not used.
    engine::Ref<engine::Behaviour> robotSelector;
    engine::Ref<engine::Behaviour> vehicleSelector;
    engine::Ref<engine::Behaviour> animalSelector;

    void ClaimReward(int day, int reward);

    void on_enable() override {}
    void on_disable() override {}
    void describe(engine::Fields& f) override;
};
