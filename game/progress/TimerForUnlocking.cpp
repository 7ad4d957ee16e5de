#include "game/progress/TimerForUnlocking.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/SceneInstance.hpp"

ENGINE_COMPONENT(TimerForUnlocking)

void TimerForUnlocking::describe(engine::Fields& f) {
    f("durationInMinutes", durationInMinutes);
    f("updateUI", updateUI);
    f("running", running);
    f("timeLeft", timeLeft);
    f("totalUnlockedTimers", totalUnlockedTimers);
    f("currentTimer", currentTimer);
}

void TimerForUnlocking::awake() {
    scene_instance::first_wins_unique_persistent(instance.get(), this);
}
