#include "game/progress/TimerForUnlocking.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/SceneInstance.hpp"

ENGINE_COMPONENT(TimerForUnlocking)

void TimerForUnlocking::describe(engine::Fields& f) {
    f("durationInMinutes", durationInMinutes);
    f("updateUI", updateUI);
    f("running", running);
    f("timeLeft", timeLeft);
    f("totalUnlockedTimers", totalUnlockedTimers);
    f("currentTimer", currentTimer);
    f("rewardCoins", rewardCoins);
    f.message("StartTimer", [this] { StartTimer(); });
}

void TimerForUnlocking::awake() {
    scene_instance::first_wins_unique_persistent(instance.get(), this);
}

void TimerForUnlocking::start() {
    StartTimer();
}

void TimerForUnlocking::StartTimer() {
    if (running) return;
    running = true;
    timeLeft = durationInMinutes * 60;
    ++currentTimer;
}

// Game time: a paused level (time scale 0) does not count as play.
void TimerForUnlocking::update() {
    if (!running) return;
    timeLeft -= engine::time::delta_time();
    if (timeLeft <= 0) complete();
}

// The reward is credited here, wherever the player is, so a timer that runs out in level play pays
// as well; only the panel is the menu's.
void TimerForUnlocking::complete() {
    const int balance = engine::prefs::get_int(PrefKeys::Coins, 0) + rewardCoins;
    engine::prefs::set_int(PrefKeys::Coins, balance);
    if (auto* gm = GlobalGameManager::Instance(); gm && gm->globalData) gm->globalData->coins = balance;
    engine::prefs::save();
    ++totalUnlockedTimers;
    running = false;
    StartTimer();
    ShowTimerCompleteEvent.raise();
}
