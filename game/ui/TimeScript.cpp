/*
 * Counts a time down frame by frame and writes it to a text until it reaches 0, after which update
 * does nothing until ResetTime gives it a new time.
 */
#include "game/ui/TimeScript.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "game/core/SceneInstance.hpp"

ENGINE_COMPONENT(TimeScript)

void TimeScript::describe(engine::Fields& f) {
    f("timerText", timerText);
    f("startTime", startTime);
    f("time", time);
    f("timeUp", timeUp);
}

void TimeScript::awake() {
    scene_instance::last_wins(instance.get(), this);
}

std::string TimeScript::Format(float seconds) {
    // The last frame may take the clock below 0; it reads 0:0 then, never a negative second.
    const int whole = static_cast<int>(std::max(seconds, 0.0f));
    // For 65.9 seconds whole is 65, which reads "1:5".
    return std::to_string(whole / 60) + ":" + std::to_string(whole % 60);
}

void TimeScript::update() {
    if (timeUp) return;
    time -= engine::time::delta_time();
    // Written before timeUp is set, so the final frame still shows 0:0.
    if (timerText) timerText->set_text(Format(time));
    if (time <= 0) timeUp = true;
}

void TimeScript::ResetTime(float t) {
    time = t;
    timeUp = false;
}
