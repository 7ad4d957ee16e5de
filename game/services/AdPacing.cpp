/*
 * Runs the timed announcements that come before an advert and swaps the banners while certain
 * panels are open. ShowAdAfterCountdown and RewardedInterPanel start counting when enabled and
 * deactivate their own object at the end, while ShowWaitingScren is a routine its caller has to
 * start. The countdowns wait in real time, and requests go to the shared AdsManagerWrapper, or are
 * skipped when there is none.
 */
#include "game/services/AdPacing.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/services/AdsManagerWrapper.hpp"

ENGINE_COMPONENT(ShowAdAfterCountdown)
ENGINE_COMPONENT(RewardedInterPanel)
ENGINE_COMPONENT(LevelCompleteAdShowing)
ENGINE_COMPONENT(ShowHideBanner)
ENGINE_COMPONENT(ShowHideBannerRectangle)

namespace {

// The first get() reads the static and the second unwraps the reference; the result can be null,
// so callers test it.
AdsManagerWrapper* ads() { return AdsManagerWrapper::Instance.get().get(); }

void say(const engine::Ref<engine::ui::Text>& text, const std::string& what) {
    if (text) text->set_text(what);
}

}  // namespace

void ShowAdAfterCountdown::describe(engine::Fields& f) {
    f("secondsToWait", secondsToWait);
    f("topText", topText);
    f("secondsText", secondsText);
}

void ShowAdAfterCountdown::on_enable() {
    say(topText, "Let us show an ad while you wait! Showing Ad in ...");
    start_routine(Countdown());
}

// Counts from 5 whatever secondsToWait held before, showing 5, 4, 3, 2, 1 and 0. The wait must be
// in real time because the time scale of 0 halts game time.
engine::Routine ShowAdAfterCountdown::Countdown() {
    engine::time::set_time_scale(0);
    secondsToWait = 5;
    say(secondsText, std::to_string(secondsToWait));
    while (secondsToWait > 0) {
        co_await engine::wait_realtime(1);
        --secondsToWait;
        say(secondsText, std::to_string(secondsToWait));
    }
    // At most this starts a routine on the manager and returns, so the lines below run before the
    // interstitial's own 1.2 second panel has filled.
    if (auto* a = ads()) a->ShowInterstitial(false);
    engine::time::set_time_scale(1);
    game_object()->set_active(false);
}

void RewardedInterPanel::describe(engine::Fields& f) {
    f("msg", msg);
    f("i", i);
    f.message("Nothanks", [this] { Nothanks(); });
}

void RewardedInterPanel::on_enable() { countdown = start_routine(Countdown()); }

// Closing the panel early stops the countdown; the next offer counts from 5 again.
void RewardedInterPanel::on_disable() { i = 5; }

engine::Routine RewardedInterPanel::Countdown() {
    while (i > 0) {
        say(msg, "Ads Starting in " + std::to_string(i) + " sec");
        co_await engine::wait_realtime(1);
        --i;
    }
    // Reward is passed as a copy, so the panel still holds it afterwards.
    if (auto* a = ads()) a->ShowRewardedInterStitial(Reward);
    i = 5;
    game_object()->set_active(false);
}

// The countdown is stopped first so that it cannot go on to request the rewarded advert; declining
// leads to a plain interstitial and Reward is not called.
void RewardedInterPanel::Nothanks() {
    stop_routine(countdown);
    i = 5;
    if (auto* a = ads()) a->ShowInterstitial(false);
    game_object()->set_active(false);
}

void LevelCompleteAdShowing::describe(engine::Fields& f) {
    f("objButton", objButton);
    f("LevelComplete", LevelComplete);
    f("LevelAd", LevelAd);
    f("showText", showText);
}

engine::Routine LevelCompleteAdShowing::ShowWaitingScren() {
    engine::log::info("1994: Starting Courtinue");
    if (LevelAd) LevelAd->set_active(true);
    say(showText, "Showing Ad After: 3");
    co_await engine::wait_realtime(1);
    engine::log::info("1994: After one second delay");
    say(showText, "Showing Ad After: 2");
    co_await engine::wait_realtime(1);
    engine::log::info("1994: After two second delay");
    say(showText, "Showing Ad After: 1");
    co_await engine::wait_realtime(1);
    // LevelAd is hidden before the request, so the announcement is gone by the time the manager's
    // interstitial panel appears.
    ShowLevelCompleteUI();
    if (auto* a = ads()) a->ShowInterstitial(false);
}

void LevelCompleteAdShowing::ShowLevelCompleteUI() {
    if (LevelAd) LevelAd->set_active(false);
}

void ShowHideBanner::on_enable() {
    if (auto* a = ads()) a->HideRectBanner();
}

void ShowHideBanner::on_disable() {
    if (auto* a = ads()) a->ShowBanner();
}

void ShowHideBannerRectangle::on_enable() {
    if (auto* a = ads()) {
        a->HideBanner();
        a->ShowRectBanner();
    }
}

void ShowHideBannerRectangle::on_disable() {
    if (auto* a = ads()) {
        a->HideRectBanner();
        a->ShowBanner();
    }
}
