#pragma once

#include <functional>

#include "game/services/AdUnit.hpp"

// The rewarded interstitial offered after a countdown. Without a loaded advert a show request only
// starts a load; the reward is then dropped.
class RewardedInterstitial : public FullScreenAdUnit<engine::ads::RewardedInterstitialAd> {
public:
    engine::ThreadFlag isRewarded;
    std::function<void()> RewardHandle;

    void ShowAd(std::function<void()> reward);
    // Asking starts a load when nothing is loaded and nothing is loading.
    bool IsAdAvailable();

    void update() override;
};
