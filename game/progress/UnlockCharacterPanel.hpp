#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/RewardedUnlockPanel.hpp"

// A five-second countdown before an advert ("Ads Starting in 5 sec"); it hides itself at the end and
// shows no advert of its own.
class UnlockCharacterPanel : public engine::Behaviour, public RewardedUnlockPanel {
public:
    engine::Ref<engine::ui::Text> msg;
    std::int32_t i = 5;
    std::function<void()> Reward;

    engine::Routine StartTimer();
    void Nothanks();

    void OfferReward(std::function<void()> reward) override;

    void on_enable() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;

private:
    engine::RoutineHandle countdown_;
};
