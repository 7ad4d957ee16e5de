#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The "quest complete" picture: fully shown for 1 s, fading for 2 s, then hidden.
class QuestCompleteToast : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> toastImage;
    void describe(engine::Fields& f) override { f("toastImage", toastImage); }
    void on_enable() override;

private:
    engine::Routine Show();
};

// The level-complete coins: three rolls paid at once, doubled once for a rewarded video.
class LevelCompleteReward : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timeRewardText, levelRewardText, gameplayRewardText, totalRewardText;
    void RewardBasedVideo();
    void describe(engine::Fields& f) override;
    void on_enable() override;

private:
    void DoubleReward();
    void ShowRewards();
    int timeReward = 0, levelReward = 0, gameplayReward = 0, totalReward = 0, currentCoins = 0;
    bool userRewarded = false;
};
