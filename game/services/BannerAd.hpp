#pragma once

#include <memory>

#include "engine/core/Object.hpp"
#include "game/services/AdUnit.hpp"

namespace engine::ui {
class RectTransform;
}

// A banner (the top banner or the medium rectangle). AdLoading stays set from the request until the
// banner is hidden, so a second show request while one is up does nothing.
class BannerAd : public AdUnit<engine::ads::BannerView> {
public:
    engine::ads::AdSize BannerSize = engine::ads::AdSize::smart_banner();
    engine::ads::AdPosition BannerPos = engine::ads::AdPosition::Top;
    bool AdHideCalled = false;
    // The consent answer, copied from the preference store when the unit starts; nothing reads it.
    int userConsent = 0;
    // What a window shows of the banner while the SDK has it on screen: a widget of the advert canvas,
    // placed at the banner's position in its size (canvas pixels for the SDK's points; a banner of the
    // screen's width stretches across it, one whose height the SDK picks is 32 high, as a landscape
    // phone's banner is).
    engine::Ref<engine::ui::RectTransform> Placeholder;

    void ShowAd(engine::ads::AdPosition adPosition, engine::ads::AdSize adSize);
    void LoadAd();
    void HideAd();

    void start() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    using View = std::weak_ptr<engine::ads::BannerView>;
    void HandleOnAdLoaded(const View& view);
    void HandleOnAdFailedToLoad(const View& view);
    bool IsCurrent(const View& view) const { return AdView && view.lock() == AdView; }
    void PlacePlaceholder();

    engine::ads::AdsEvent<>::Token loadedToken_ = 0;
    engine::ads::AdsEvent<engine::ads::AdError>::Token failedToken_ = 0;
};
