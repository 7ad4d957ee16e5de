#pragma once

#include <functional>

// What the ad manager needs of the character unlock panel: it hands over the reward and brings the
// panel up. The panel itself (UnlockCharacterPanel) lives with the saved progress, above the services.
class RewardedUnlockPanel {
public:
    virtual ~RewardedUnlockPanel() = default;
    virtual void OfferReward(std::function<void()> reward) = 0;
};
