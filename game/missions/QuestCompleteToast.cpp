/*
 * Shows the two completion displays, both started by enabling their objects. The toast runs a
 * timed routine on its image. The reward screen rolls three amounts, pays their sum into the
 * stored coins at once and offers a rewarded video, whose callback leads to one further payment
 * per showing.
 */
#include "game/missions/QuestCompleteToast.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/services/AdsManagerWrapper.hpp"

ENGINE_COMPONENT(QuestCompleteToast)
ENGINE_COMPONENT(LevelCompleteReward)

void QuestCompleteToast::on_enable() {
    // Show ends by hiding the image, so it has to be switched on again for the next run.
    if (toastImage) toastImage->game_object()->set_active(true);
    start_routine(Show());
}

engine::Routine QuestCompleteToast::Show() {
    if (!toastImage) co_return;
    // The previous fade left the image transparent; this makes it opaque again.
    toastImage->set_color(engine::Color(1, 1, 1, 1));
    co_await engine::wait_seconds(1);
    // The image may be gone after a wait, so it is tested again before use.
    if (!toastImage) co_return;
    engine::tween::fade(toastImage.get(), 0, 2);
    co_await engine::wait_seconds(2);
    if (toastImage) toastImage->game_object()->set_active(false);
}

void LevelCompleteReward::describe(engine::Fields& f) {
    f("timeRewardText", timeRewardText);
    f("levelRewardText", levelRewardText);
    f("gameplayRewardText", gameplayRewardText);
    f("totalRewardText", totalRewardText);
    f.message("RewardBasedVideo", [this] { RewardBasedVideo(); });
}

void LevelCompleteReward::on_enable() {
    // Opens the video offer anew for this showing.
    userRewarded = false;
    timeReward = engine::random::range(75, 100);
    levelReward = engine::random::range(75, 100);
    gameplayReward = engine::random::range(75, 100);
    totalReward = timeReward + levelReward + gameplayReward;
    ShowRewards();
    currentCoins = engine::prefs::get_int(PrefKeys::Coins, 100);
    // Paid before the player chooses anything, so leaving the screen costs nothing. Rolls of 80,
    // 90 and 85 add 255, and with no stored balance the count starts from 100 and becomes 355.
    engine::prefs::set_int(PrefKeys::Coins, currentCoins + totalReward);
    engine::prefs::save();
}

void LevelCompleteReward::ShowRewards() {
    const std::pair<engine::Ref<engine::ui::Text>*, int> shown[] = {{&timeRewardText, timeReward},
                                                                    {&levelRewardText, levelReward},
                                                                    {&gameplayRewardText, gameplayReward},
                                                                    {&totalRewardText, totalReward}};
    for (const auto& [text, value] : shown)
        if (*text) (*text)->set_text(std::to_string(value));
}

void LevelCompleteReward::RewardBasedVideo() {
    auto* ads = AdsManagerWrapper::Instance.get().get();
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    // The video can outlast this screen, so the callback checks that the component still exists.
    engine::Ref<LevelCompleteReward> self(this);
    auto doubling = [self] {
        if (self) self->DoubleReward();
    };
    // The same callback is passed for both parameters, so it may arrive twice; the flag in
    // DoubleReward lets the first one through.
    ads->ShowRewardedVideo(doubling, doubling);
}

void LevelCompleteReward::DoubleReward() {
    if (userRewarded) return;
    userRewarded = true;
    timeReward *= 2;
    levelReward *= 2;
    gameplayReward *= 2;
    totalReward *= 2;
    ShowRewards();
    // Read again instead of reusing the earlier value, since the balance may have changed while
    // the video ran.
    currentCoins = engine::prefs::get_int(PrefKeys::Coins, 100);
    engine::prefs::set_int(PrefKeys::Coins, currentCoins + totalReward);
    engine::prefs::save();
}
