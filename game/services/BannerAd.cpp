#include "game/services/BannerAd.hpp"

#include "engine/core/Registry.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/PrefKeys.hpp"

void BannerAd::start() {
    userConsent = engine::prefs::get_int(PrefKeys::userConsent, 0);
}

void BannerAd::describe(engine::Fields& f) {
    AdUnit::describe(f);
    f("BannerSize", BannerSize);
    f("BannerPos", BannerPos);
    f("AdHideCalled", AdHideCalled);
}

void BannerAd::ShowAd(engine::ads::AdPosition adPosition, engine::ads::AdSize adSize) {
    if (AdLoading) return;
    BannerSize = adSize;
    BannerPos = adPosition;
    AdHideCalled = false;
    AdCount = 0;
    LoadAd();
}

void BannerAd::LoadAd() {
    AdLoading = true;
    if (AdView) {
        AdView->on_banner_ad_loaded.unsubscribe(loadedToken_);
        AdView->on_banner_ad_load_failed.unsubscribe(failedToken_);
        AdView->destroy();
        AdView = nullptr;
    }
    const std::string* id = CurrentAdUnitID();
    if (!id) {
        AdLoading = false;
        AdCount = 0;
        return;
    }
    AdView = engine::ads::BannerView::create(*id, BannerSize, BannerPos);
    View view = AdView;
    // Events of a banner already replaced may still be on their way; they are recognised and ignored.
    loadedToken_ = AdView->on_banner_ad_loaded.subscribe(
        engine::on_main_thread(this, [view](BannerAd& unit) { unit.HandleOnAdLoaded(view); }));
    failedToken_ = AdView->on_banner_ad_load_failed.subscribe(engine::on_main_thread(
        this, [view](BannerAd& unit, engine::ads::AdError) { unit.HandleOnAdFailedToLoad(view); }));
    AdView->load(engine::ads::AdRequest{});
}

void BannerAd::HandleOnAdLoaded(const View& view) {
    if (!IsCurrent(view)) return;
    // Hidden while it loaded: it must not stay on screen.
    if (AdHideCalled) {
        AdLoading = false;
        AdView->destroy();
    }
}

void BannerAd::HandleOnAdFailedToLoad(const View& view) {
    if (!IsCurrent(view)) return;
    if (HasNextAdUnitID()) {
        ++AdCount;
        LoadAd();
    } else {
        AdView->on_banner_ad_load_failed.unsubscribe(failedToken_);
        AdLoading = false;
        AdCount = 0;
    }
}

void BannerAd::HideAd() {
    AdHideCalled = true;
    AdLoading = false;
    if (AdView) AdView->destroy();
}

ENGINE_COMPONENT(BannerAd)
