/*
 * Passes the game's advert requests on to the loader unit of each format and brings the ads SDK
 * up. Start-up runs from initialize through the SDK's completion callback to InitSuccess, which
 * requests the first adverts and then sets InitSucceded; most show and hide calls do nothing until
 * that flag is set. Interstitials play behind a panel that fills first and closes on the unit's
 * close event. Rewarded interstitials can be offered through a countdown panel, which calls back
 * into this class when it runs out.
 */
#include "game/services/AdsManagerWrapper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/RewardedUnlockPanel.hpp"
#include "game/core/SceneInstance.hpp"
#include "engine/core/MainThreadHandover.hpp"
#include "game/services/AdPacing.hpp"
#include "game/services/AppOpen.hpp"
#include "game/services/BannerAd.hpp"
#include "game/services/Interstitial.hpp"
#include "game/services/Rewarded.hpp"
#include "game/services/RewardedInterstitial.hpp"

void AdsManagerWrapper::awake() {
    scene_instance::first_wins_unique_persistent(Instance.get(), this);
}

void AdsManagerWrapper::describe(engine::Fields& f) {
    f("_inter", _inter);
    f("_rewarded", _rewarded);
    f("_banner", _banner);
    f("_rectBanner", _rectBanner);
    f("_appOpen", _appOpen);
    f("_rewardInter", _rewardInter);
    f("InitSucceded", InitSucceded);
    f("testDeviceIds", testDeviceIds);
    f("adaptiveSize", adaptiveSize);
    f("debugAds", debugAds);
    f("_log", _log);
    f("rectBg", rectBg);
    f("interPanel", interPanel);
    f("interPanelFill", interPanelFill);
    f("RewardPanel", RewardPanel);
    f("UnlockPanel", UnlockPanel);
}

// ---- start-up

void AdsManagerWrapper::initialize(bool) {
    // The consent screen has been answered by now; the mediation network is told yes either way.
    engine::ads::mediation::set_has_user_consent(true);
    Log("Init Called");
    // The completion handler starts a routine, so it is handed to the main thread rather than run
    // on the thread the SDK calls from.
    engine::ads::initialize(
        engine::on_main_thread(this, [](AdsManagerWrapper& m, engine::ads::InitializationStatus status) {
            m.HandleInitializationComplete(status);
        }));
    if (!testDeviceIds.empty()) engine::ads::set_request_configuration({testDeviceIds});
}

// Adapter states are only logged: a network that is not ready does not hold back InitSuccess.
void AdsManagerWrapper::HandleInitializationComplete(const engine::ads::InitializationStatus& status) {
    for (const auto& [name, adapter] : status.adapter_status_map) {
        if (adapter.state == engine::ads::AdapterState::NotReady)
            engine::log::info("Adapter: " + name + " not ready.");
        else if (adapter.state == engine::ads::AdapterState::Ready)
            engine::log::info("Adapter: " + name + " is initialized.");
    }
    start_routine(InitSuccess());
}

void AdsManagerWrapper::OnInitSuccessHandler() {
    start_routine(InitSuccess());
}

// Spaces the first two loads 0.2 seconds apart and sets the flag after a second such wait.
// InitSucceded therefore means that the loads were requested, not that an advert has arrived.
engine::Routine AdsManagerWrapper::InitSuccess() {
    Log("Init Success");
    if (_inter) _inter->LoadAd();
    co_await engine::wait_seconds(0.2);
    if (_rewarded) _rewarded->LoadAd();
    co_await engine::wait_seconds(0.2);
    InitSucceded = true;
}

// ---- interstitial

void AdsManagerWrapper::ShowInterstitial(bool) {
    // No loaded advert is needed here: once InitSucceded is set the sequence starts anyway and
    // deals with the empty case itself. The argument has no effect.
    if (InitSucceded || IsInterstitialAvailable()) start_routine(ShowInterstitialSequence());
}

void AdsManagerWrapper::ShowInterWithRect() {
    ShowInterstitial(true);
}

bool AdsManagerWrapper::IsInterstitialAvailable() {
    // An interstitial that arrives during the waits of InitSuccess is still reported as
    // unavailable until the flag is set.
    return InitSucceded && _inter && _inter->IsAdAvailable();
}

engine::Routine AdsManagerWrapper::ShowInterstitialSequence() {
    if (interPanelFill) {
        // A fill left running by an earlier request would go on changing the amount after the
        // reset to 0.
        engine::tween::kill(interPanelFill.get());
        interPanelFill->set_fill_amount(0);
    }
    if (interPanel) interPanel->set_active(true);
    // The panel fills in real time as well, so that it also runs while the game is paused.
    engine::tween::fill_amount(interPanelFill.get(), 1, 1.2f).set_update(true);
    // Lasts as long as the fill above, so the advert is requested when the bar is full.
    co_await engine::wait_realtime(1.2);
    if (!_inter) {
        closeInterPanel();
        co_return;
    }
    // Read before ShowAd, because starting the next load clears the unit's AdView and a loaded
    // advert would then look absent.
    bool showing = _inter->IsAdAvailable();
    // Subscribed before ShowAd so that the close event cannot be missed; the handler does nothing
    // if the manager no longer exists.
    auto token = _inter->onInterstistialClose.subscribe([self = engine::Ref<AdsManagerWrapper>(this)] {
        if (self) self->closeInterPanel();
    });
    _inter->ShowAd();
    // Nothing was loaded, so no close will come: the panel goes now.
    if (!showing) {
        // Otherwise the handler of an attempt that showed nothing would stay subscribed and run at
        // a later advert's close.
        _inter->onInterstistialClose.unsubscribe(token);
        closeInterPanel();
    }
}

void AdsManagerWrapper::closeInterPanel() {
    if (interPanel) interPanel->set_active(false);
}

// ---- rewarded formats

void AdsManagerWrapper::ShowRewardedVideo(std::function<void()> _Reward, std::function<void()> _NoReward) {
    // When the request is dropped here, neither callback is called.
    if (InitSucceded && _rewarded) _rewarded->ShowAd(std::move(_Reward), std::move(_NoReward));
}

bool AdsManagerWrapper::IsRewardedVideoAvailable() {
    return InitSucceded && _rewarded && _rewarded->IsAdAvailable();
}

void AdsManagerWrapper::ShowRewardedInterStitial(std::function<void()> _Reward) {
    if (InitSucceded && _rewardInter) _rewardInter->ShowAd(std::move(_Reward));
}

// A ready rewarded interstitial is offered through the reward panel; without one ready, a plain
// interstitial stands in.
void AdsManagerWrapper::ShowRewardedInterStitialHandler(std::function<void()> Reward) {
    if (_rewardInter && _rewardInter->IsAdAvailable()) {
        if (RewardPanel) {
            // Set before the panel is activated, since enabling it starts the countdown that ends
            // by passing Reward to ShowRewardedInterStitial.
            RewardPanel->Reward = std::move(Reward);
            RewardPanel->game_object()->set_active(true);
        }
        return;
    }
    // On this path Reward is discarded without being called.
    ShowInterstitial(false);
}

// A ready rewarded interstitial is announced by the unlock panel's countdown.
void AdsManagerWrapper::ShowRewardedHandler(std::function<void()> Reward) {
    // Unlike ShowRewardedInterStitialHandler this has no substitute: with no advert ready or no
    // panel wired, nothing happens.
    if (_rewardInter && _rewardInter->IsAdAvailable() && UnlockPanel) UnlockPanel->OfferReward(std::move(Reward));
}

// ---- banners

void AdsManagerWrapper::ShowBanner() {
    ShowBanner(engine::ads::AdPosition::Top, adaptiveSize);
}

// The size argument is ignored and adaptiveSize is used for each request. Unlike HideBanner, this
// does not wait for InitSucceded.
void AdsManagerWrapper::ShowBanner(engine::ads::AdPosition adPosition, engine::ads::AdSize) {
    if (_banner) _banner->ShowAd(adPosition, adaptiveSize);
}

void AdsManagerWrapper::HideBanner() {
    if (InitSucceded && _banner) _banner->HideAd();
}

void AdsManagerWrapper::ShowRectBanner() {
    ShowRectBanner(engine::ads::AdPosition::BottomRight, engine::ads::AdSize::medium_rectangle());
}

void AdsManagerWrapper::ShowRectBanner(engine::ads::AdPosition adPosition, engine::ads::AdSize _adsize) {
    if (!InitSucceded) return;
    // The background is switched together with the banner, here and in HideRectBanner, so that the
    // two stay in step.
    if (rectBg) rectBg->set_active(true);
    if (_rectBanner) _rectBanner->ShowAd(adPosition, _adsize);
}

void AdsManagerWrapper::HideRectBanner() {
    if (!InitSucceded) return;
    if (rectBg) rectBg->set_active(false);
    if (_rectBanner) _rectBanner->HideAd();
}

// ---- app-open and log

void AdsManagerWrapper::ShowAppOpen() {
    if (InitSucceded && _appOpen) _appOpen->ShowAd();
}

// The text field is updated whenever one is wired; debugAds governs only the engine log.
void AdsManagerWrapper::Log(const std::string& text) {
    if (_log) _log->set_text(text);
    if (debugAds) engine::log::error("Koviq " + text);
}

ENGINE_COMPONENT(AdsManagerWrapper)
