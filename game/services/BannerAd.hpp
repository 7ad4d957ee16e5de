#pragma once

#include <memory>

#include "game/services/AdUnit.hpp"

// A banner (the top banner or the medium rectangle). AdLoading stays set from the request until the
// banner is hidden, so a second show request while one is up does nothing.
class BannerAd : public AdUnit<engine::ads::BannerView> {
public:
    engine::ads::AdSize BannerSize = engine::ads::AdSize::smart_banner();
    engine::ads::AdPosition BannerPos = engine::ads::AdPosition::Top;
    bool AdHideCalled = false;
    // The consent answer, copied from the preference store when the unit starts; nothing reads it.
    int userConsent = 0;

    void ShowAd(engine::ads::AdPosition adPosition, engine::ads::AdSize adSize);
    void LoadAd();
    void HideAd();

    void start() override;
    void describe(engine::Fields& f) override;

private:
    using View = std::weak_ptr<engine::ads::BannerView>;
    void HandleOnAdLoaded(const View& view);
    void HandleOnAdFailedToLoad(const View& view);
    bool IsCurrent(const View& view) const { return AdView && view.lock() == AdView; }

    engine::ads::AdsEvent<>::Token loadedToken_ = 0;
    engine::ads::AdsEvent<engine::ads::AdError>::Token failedToken_ = 0;
};
