/*
 * Counts down to the next timed advert, flags the level manager when the time is up and starts
 * over. A separate routine prints the shared timeLeft. Both wait in real time, so a changed time
 * scale does not affect them.
 */
#include "game/missions/TimerForAd.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/SceneInstance.hpp"
#include "game/missions/LocalGameManager.hpp"

ENGINE_COMPONENT(TimerForAd)

namespace {

// The advert interval of the remote setting, 180 s without the global game manager.
float period() {
    auto* ggm = GlobalGameManager::Instance();
    return ggm && ggm->remoteDataList ? static_cast<float>(ggm->remoteDataList->timerForAd) : 180.0f;
}

}  // namespace

void TimerForAd::describe(engine::Fields& f) {
    f("updateUI", updateUI);
    f("running", running);
    f("timeLeft", timeLeft);
}

void TimerForAd::awake() { scene_instance::first_wins_unique(instance.get(), this); }

void TimerForAd::start() {
    // Must precede the routine, whose loop ends as soon as this is false.
    running = true;
    start_routine(StartTimerRoutine());
}

engine::Routine TimerForAd::StartTimerRoutine() {
    timeLeft = period();
    while (running) {
        // Subtracts before the first wait: from 180 the first round ends after 179 s, later ones
        // after 180 s.
        timeLeft -= 1;
        if (timeLeft <= 0) {
            // Read again each round, so a changed remote value applies from the next one.
            timeLeft = period();
            if (auto* level = LocalGameManager::instance.get().get()) level->canShowTimedAd = true;
        }
        co_await engine::wait_realtime(1);
    }
}

// For example, 125 seconds gives 2 minutes and a rest of 5, shown as 02:05.
std::string TimerForAd::Format(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
    return buffer;
}

engine::Routine TimerForAd::UpdateTimerUIRoutine(engine::Ref<engine::ui::Text> timerText) {
    while (updateUI) {
        if (timerText) timerText->set_text(Format(timeLeft));
        co_await engine::wait_realtime(1);
    }
}
