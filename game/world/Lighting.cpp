/*
 * Changes one light's intensity frame by frame while four routines, all started together, alter
 * the flags and speed that update reads. With flashingFlg set the intensity swings between
 * minLight and maxLight; otherwise it fades at the rate of lighting per second. The delays all
 * count from start, so their values decide the order in which the steps take effect.
 */
#include "game/world/Lighting.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/Light.hpp"

void Lighting::start() {
    lightPower = get_component<engine::Light>();
    start_routine(Flash());
    start_routine(Reverse());
    start_routine(KeepOn());
    start_routine(EndFlashing());
}

engine::Routine Lighting::Flash() {
    if (!flashFlg || !lightPower) co_return;
    // Switching the light off rather than dimming it keeps its intensity; the fade in update
    // pauses meanwhile, as it asks for an enabled light.
    lightPower->set_enabled(false);
    co_await engine::wait_seconds(flashTimer);
    if (lightPower) lightPower->set_enabled(true);
}

engine::Routine Lighting::Reverse() {
    if (revOnTime <= 0) co_return;
    co_await engine::wait_seconds(revOnTime);
    // A negative speed makes the fade in update a rise. If the intensity has already faded to 0,
    // the light stays dark, since update no longer touches it.
    lighting = -lighting;
}

engine::Routine Lighting::KeepOn() {
    if (keepOnTime <= 0) co_return;
    co_await engine::wait_seconds(keepOnTime);
    lightKeepFlg = true;
}

engine::Routine Lighting::EndFlashing() {
    if (flashingOff <= 0) co_return;
    co_await engine::wait_seconds(flashingOff);
    flashingFlg = false;
    // Without a positive flashingOffPower the fade carries on from wherever the swing stood, at
    // the old speed. With an intensity of 1 and a power of 0.5 it takes two seconds.
    if (flashingOffPower > 0) {
        if (lightPower) lightPower->intensity = flashingOffIntensity;
        lighting = flashingOffPower;
    }
}

void Lighting::update() {
    const float dt = engine::time::delta_time();
    if (lightPower) {
        float& intensity = lightPower->intensity;
        if (flashingFlg) {
            // lightOffFlg is the direction of the swing and turns only after a limit is reached or
            // passed, so the intensity can overshoot by up to one frame's step.
            if (lightOffFlg) {
                intensity -= lighting * dt;
                if (intensity <= minLight) lightOffFlg = false;
            } else {
                intensity += lighting * dt;
                if (intensity > maxLight) lightOffFlg = true;
            }
        } else if (intensity > 0 && lightPower->enabled() && !lightKeepFlg) {
            intensity -= lighting * dt;
        }
    }
    // The hold blocks the fade but not the swing. A keepTime of 0 or less is never counted down,
    // so such a hold lasts.
    if (lightKeepFlg && keepTime > 0) {
        keepTime -= dt;
        if (keepTime <= 0) lightKeepFlg = false;
    }
}

void Lighting::describe(engine::Fields& f) {
    f("lighting", lighting);
    f("lightPower", lightPower);
    f("flashFlg", flashFlg);
    f("flashTimer", flashTimer);
    f("lightKeepFlg", lightKeepFlg);
    f("revOnTime", revOnTime);
    f("keepOnTime", keepOnTime);
    f("keepTime", keepTime);
    f("flashingFlg", flashingFlg);
    f("minLight", minLight);
    f("maxLight", maxLight);
    f("lightOffFlg", lightOffFlg);
    f("flashingOff", flashingOff);
    f("flashingOffPower", flashingOffPower);
    f("flashingOffIntensity", flashingOffIntensity);
}

ENGINE_COMPONENT(Lighting)
