/*
 * Stores the caller's actions and lets update run them once the matching flag is raised.
 */
#include "game/services/Rewarded.hpp"

#include "engine/core/Registry.hpp"

void Rewarded::ShowAd(std::function<void()> reward, std::function<void()> noReward) {
    bool shown = ShowAndLoadNext([&](engine::ads::RewardedAd& ad) {
        RewardHandle = std::move(reward);
        ad.show([earned = isRewarded.setter()](engine::ads::Reward) { earned(); });
    });
    // A refusal goes through a flag too, so noReward runs from update and not inside this call.
    if (!shown) {
        noRewardHandle = std::move(noReward);
        isNotRewarded.set();
    }
}

void Rewarded::update() {
    if (isRewarded.consume() && RewardHandle) RewardHandle();
    if (isNotRewarded.consume() && noRewardHandle) noRewardHandle();
}

ENGINE_COMPONENT(Rewarded)
