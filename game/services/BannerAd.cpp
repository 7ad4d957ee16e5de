/*
 * Runs one banner at a time: a show request stores size and place, then the ad unit ids are tried
 * in turn until one loads or none is left. Load results return on the main thread with a weak
 * pointer to their view, so those of a replaced view are dropped. AdLoading holds off further show
 * requests, AdHideCalled carries a hide over a load in progress, and the update copies the view's
 * visibility to the placeholder widget.
 */
#include "game/services/BannerAd.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/RectTransform.hpp"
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
    f("Placeholder", Placeholder);
}

// The SDK shows and takes down the banner on its own thread; the widget follows it a frame later.
void BannerAd::update() {
    if (!Placeholder) return;
    const bool shown = AdView && AdView->visible();
    engine::GameObject* widget = Placeholder->game_object();
    if (widget->active_self() == shown) return;
    // Placed before it is activated, so it does not appear at an earlier banner's spot. AdView is
    // set here, since shown is true.
    if (shown) PlacePlaceholder();
    widget->set_active(shown);
}

// Anchor and pivot are the same point, so a zero offset sets the widget flush against its edge or
// corner: a 320 x 50 banner at TopRight gets x = 1, y = 1.
void BannerAd::PlacePlaceholder() {
    using engine::ads::AdPosition;
    const engine::ads::AdSize& size = AdView->size();
    const AdPosition at = AdView->position();
    const float x = at == AdPosition::TopLeft || at == AdPosition::BottomLeft     ? 0.0f
                    : at == AdPosition::TopRight || at == AdPosition::BottomRight ? 1.0f
                                                                                  : 0.5f;
    const float y = at == AdPosition::Top || at == AdPosition::TopLeft || at == AdPosition::TopRight ? 1.0f
                    : at == AdPosition::Center                                                         ? 0.5f
                                                                                                       : 0.0f;
    // Anchors from 0 to 1 already span the canvas, so the width delta must then be 0.
    const bool full_width = size.width == engine::ads::AdSize::full_width;
    Placeholder->set_anchor_min({full_width ? 0.0f : x, y});
    Placeholder->set_anchor_max({full_width ? 1.0f : x, y});
    Placeholder->set_pivot({x, y});
    Placeholder->set_anchored_position({0, 0});
    Placeholder->set_size_delta({full_width ? 0.0f : static_cast<float>(size.width),
                                 size.height > 0 ? static_cast<float>(size.height) : 32.0f});
}

void BannerAd::ShowAd(engine::ads::AdPosition adPosition, engine::ads::AdSize adSize) {
    if (AdLoading) return;
    BannerSize = adSize;
    BannerPos = adPosition;
    // Cleared here and not in LoadAd, so a hide made while the ids are being tried still holds for
    // the next id's banner.
    AdHideCalled = false;
    AdCount = 0;
    LoadAd();
}

void BannerAd::LoadAd() {
    AdLoading = true;
    // Each attempt gets a fresh view; the old one is unsubscribed before it is destroyed.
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
        // AdLoading stays set through the whole chain of attempts.
        ++AdCount;
        LoadAd();
    } else {
        // Out of ids: clearing AdLoading lets a later ShowAd start again from the first one.
        AdView->on_banner_ad_load_failed.unsubscribe(failedToken_);
        AdLoading = false;
        AdCount = 0;
    }
}

void BannerAd::HideAd() {
    AdHideCalled = true;
    // Lets the next ShowAd through; the destroyed view stays in AdView until LoadAd replaces it.
    AdLoading = false;
    if (AdView) AdView->destroy();
}

ENGINE_COMPONENT(BannerAd)
