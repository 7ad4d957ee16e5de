/*
 * Logs each load attempt with its id number and runs the onInterstistialClose handlers when the
 * advert is closed.
 */
#include "game/services/Interstitial.hpp"

#include "engine/core/Registry.hpp"

void Interstitial::OnLoadStarting() {
    engine::log::info("interstitial Loading ID Number" + std::to_string(AdCount));
}

void Interstitial::OnAdLoaded() {
    // Subscribed on each loaded advert, with the handler moved to the main thread.
    AdView->on_ad_full_screen_content_closed.subscribe(
        engine::on_main_thread(this, [](Interstitial& unit) { unit.HandleOnAdClosed(); }));
}

void Interstitial::OnAdFailedToLoad(const engine::ads::AdError& error) {
    engine::log::info("interstitial failed Loading ID Number" + std::to_string(AdCount) + error.message);
}

void Interstitial::ShowAd() {
    ShowAndLoadNext([](engine::ads::InterstitialAd& ad) { ad.show(); });
}

void Interstitial::HandleOnAdClosed() {
    if (onInterstistialClose.empty()) return;
    onInterstistialClose.raise();
    // Handlers serve one closing only; the next advert needs them added again.
    onInterstistialClose.clear();
}

ENGINE_COMPONENT(Interstitial)
