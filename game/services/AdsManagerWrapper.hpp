/*
 * Declares the interface through which game code requests, hides and queries adverts, reached
 * through the static Instance. It holds references to the loader units and panels, and a readiness
 * flag that initialize eventually leads to. The show calls return nothing: a caller learns the
 * outcome of a rewarded format only through the callbacks it passes in.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"
#include "engine/sdk/Ads.hpp"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// Forward declarations suffice for the references below, so including this header does not pull in
// the loader units.
class Interstitial;
class Rewarded;
class BannerAd;
class AppOpen;
class RewardedInterstitial;
class RewardedInterPanel;
class RewardedUnlockPanel;

// The one way the game asks for adverts. Lives on an object of the start scene for the whole run; the
// loader units sit on objects of their own and are wired to it in the scene data.
class AdsManagerWrapper : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<AdsManagerWrapper>> Instance;

    engine::Ref<Interstitial> _inter;
    engine::Ref<Rewarded> _rewarded;
    engine::Ref<BannerAd> _banner;
    // Same type as _banner but a separate unit, so the rectangle can be shown while the other
    // banner is hidden.
    engine::Ref<BannerAd> _rectBanner;
    engine::Ref<AppOpen> _appOpen;
    engine::Ref<RewardedInterstitial> _rewardInter;
    // Set at the end of InitSuccess; nothing in this class clears it again.
    bool InitSucceded = false;
    std::vector<std::string> testDeviceIds;
    // ShowBanner uses this size even when its caller passes another.
    engine::ads::AdSize adaptiveSize =
        engine::ads::AdSize::landscape_anchored_adaptive_banner(engine::ads::AdSize::full_width);
    bool debugAds = false;
    engine::Ref<engine::ui::Text> _log;
    engine::Ref<engine::GameObject> rectBg;
    engine::Ref<engine::GameObject> interPanel;
    // Its fill amount runs from 0 to 1 over 1.2 seconds before an interstitial is requested.
    engine::Ref<engine::ui::Image> interPanelFill;
    engine::Ref<RewardedInterPanel> RewardPanel;
    engine::Ref<RewardedUnlockPanel> UnlockPanel;

    void initialize(bool agree);
    void ShowInterstitial(bool showRect);
    void ShowInterWithRect();
    bool IsInterstitialAvailable();
    void ShowRewardedVideo(std::function<void()> _Reward, std::function<void()> _NoReward);
    // False until InitSucceded is set, even if the unit already holds an advert.
    bool IsRewardedVideoAvailable();
    void ShowRewardedInterStitial(std::function<void()> _Reward);
    void ShowRewardedInterStitialHandler(std::function<void()> Reward);
    void ShowRewardedHandler(std::function<void()> Reward);
    void ShowBanner();
    void ShowBanner(engine::ads::AdPosition adPosition, engine::ads::AdSize _adSize);
    void HideBanner();
    void ShowRectBanner();
    void ShowRectBanner(engine::ads::AdPosition adPosition, engine::ads::AdSize _adsize);
    void HideRectBanner();
    void ShowAppOpen();
    void ShowCpinterstitial() {}
    void closeInterPanel();
    void Log(const std::string& text);
    // Starts the same routine as HandleInitializationComplete, without looking at adapter states.
    void OnInitSuccessHandler();

    void awake() override;
    void describe(engine::Fields& f) override;

private:
    void HandleInitializationComplete(const engine::ads::InitializationStatus& status);
    engine::Routine InitSuccess();
    engine::Routine ShowInterstitialSequence();
};
