#pragma once

#include <functional>

#include "game/services/AdUnit.hpp"

// The rewarded video. The SDK only raises the flags; the caller's actions run in the next update.
class Rewarded : public FullScreenAdUnit<engine::ads::RewardedAd> {
public:
    engine::ThreadFlag isRewarded;
    engine::ThreadFlag isNotRewarded;
    std::function<void()> RewardHandle;
    std::function<void()> noRewardHandle;

    void ShowAd(std::function<void()> reward, std::function<void()> noReward);

    void update() override;
};
