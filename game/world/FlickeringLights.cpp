/*
 * Switches the referenced light by a new random draw each frame, so a frame does not depend on the
 * one before and the flicker's pace follows the frame rate.
 */
#include "game/world/FlickeringLights.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/media/Light.hpp"

void FlickeringLights::start() {
    if (flashingLight) flashingLight->set_enabled(false);
}

void FlickeringLights::update() {
    randomNumber = engine::random::value();
    if (flashingLight) flashingLight->set_enabled(randomNumber <= speed);
}

void FlickeringLights::describe(engine::Fields& f) {
    f("flashingLight", flashingLight);
    f("randomNumber", randomNumber);
    f("speed", speed);
}

ENGINE_COMPONENT(FlickeringLights)
