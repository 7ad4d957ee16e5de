/*
 * Shows a loaded advert and at once requests the next one; the reward runs from update.
 */
#include "game/services/RewardedInterstitial.hpp"

#include "engine/core/Registry.hpp"

void RewardedInterstitial::ShowAd(std::function<void()> reward) {
    if (AdView) {
        // Stored before show, so the action is in place by the time the flag can be raised.
        RewardHandle = std::move(reward);
        AdLoading = false;
        AdView->show([earned = isRewarded.setter()](engine::ads::Reward) { earned(); });
        AdCount = 0;
        LoadAd();
    } else if (!AdLoading) {
        LoadAd();
    }
}

bool RewardedInterstitial::IsAdAvailable() {
    if (AdView) return true;
    if (!AdLoading) LoadAd();
    return false;
}

void RewardedInterstitial::update() {
    if (isRewarded.consume() && RewardHandle) RewardHandle();
}

ENGINE_COMPONENT(RewardedInterstitial)
