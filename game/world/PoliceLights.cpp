/*
 * Drives the light bar and the siren from two independent clocks. update() steps lightNum through
 * the red and blue pattern and mutes or unmutes the siren according to activeLight. Blink()
 * toggles the objects in lights on its own, whatever activeLight says.
 */
#include "game/world/PoliceLights.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/Light.hpp"

void PoliceLights::RandomClip() {
    if (!policeAudioSource || policeAudioClips.empty()) return;
    policeAudioSource->set_clip(policeAudioClips[static_cast<std::size_t>(
        engine::random::range(0, static_cast<int>(policeAudioClips.size())))]);
}

void PoliceLights::awake() {
    if (policeAudioClips.empty()) return;
    RandomClip();
    if (policeAudioSource) policeAudioSource->play();
}

void PoliceLights::on_enable() { start_routine(Blink()); }

// Runs without end: 0.2 s on, 0.2 s off.
engine::Routine PoliceLights::Blink() {
    for (;;) {
        for (const auto& l : lights)
            if (l) l->set_active(true);
        co_await engine::wait_seconds(0.2);
        for (const auto& l : lights)
            if (l) l->set_active(false);
        co_await engine::wait_seconds(0.2);
    }
}

void PoliceLights::Switch(const std::vector<engine::Ref<engine::Light>>& set, bool on) {
    for (const auto& l : set)
        if (l) l->set_enabled(on);
}

void PoliceLights::update() {
    if (!activeLight) {
        // The mute check makes this run once per switch-off, so a new clip is picked for the next
        // time instead of one every frame.
        if (policeAudioSource && !policeAudioSource->mute()) {
            RandomClip();
            policeAudioSource->set_mute(true);
        }
        Switch(RedLights, false);
        Switch(BlueLights, false);
        return;
    }
    // time is a rate in steps per second: 20 gives about 0.05 s a step. At most one step is taken
    // per frame and the overshoot is dropped, so with frames of 0.02 s the timer goes 1, 0.6, 0.2,
    // -0.2 and a step lasts 0.06 s.
    timer -= time * engine::time::delta_time();
    if (timer <= 0) {
        timer = 1;
        lightNum = lightNum >= 12 ? 1 : lightNum + 1;
    }
    // A source switched off (the chase's end silences it while the policemen are out) stays silent
    // until it is switched on again.
    if (policeAudioSource && policeAudioSource->is_active_and_enabled()) {
        policeAudioSource->set_mute(false);
        if (!policeAudioSource->is_playing()) policeAudioSource->play();
    }
    switch (lightNum) {
    case 1:
    case 3:
        Switch(RedLights, true);
        Switch(BlueLights, false);
        break;
    case 5:
    case 7:
        Switch(BlueLights, true);
        Switch(RedLights, false);
        break;
    case 2:
    case 4:
    case 6:
    case 8:
        Switch(RedLights, false);
        Switch(BlueLights, false);
        break;
    // Steps 9 to 12 change nothing, so the darkness of step 8 lasts until the red of step 1.
    default:
        break;
    }
}

void PoliceLights::describe(engine::Fields& f) {
    f("activeLight", activeLight);
    f("time", time);
    f("policeAudioSource", policeAudioSource);
    f("policeAudioClips", policeAudioClips);
    f("RedLights", RedLights);
    f("BlueLights", BlueLights);
    f("lights", lights);
    f("timer", timer);
    f("lightNum", lightNum);
}

ENGINE_COMPONENT(PoliceLights)
