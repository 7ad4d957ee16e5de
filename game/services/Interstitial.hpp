#pragma once

#include "engine/core/Event.hpp"
#include "game/services/AdUnit.hpp"

// The full-screen advert shown between screens.
class Interstitial : public FullScreenAdUnit<engine::ads::InterstitialAd> {
public:
    // Run once, and cleared, when the interstitial on screen closes.
    engine::Event<> onInterstistialClose;

    void ShowAd();

protected:
    void OnLoadStarting() override;
    void OnAdLoaded() override;
    void OnAdFailedToLoad(const engine::ads::AdError& error) override;

private:
    void HandleOnAdClosed();
};
