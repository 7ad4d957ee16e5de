/*
 * Turns the object each frame by Speed times the frame's duration, so the rate holds at any frame
 * rate.
 */
#include "game/world/Rotator.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void Rotator::update() {
    if (Speed != 0) transform()->rotate(axis, Speed * engine::time::delta_time());
}

void Rotator::describe(engine::Fields& f) {
    f("Speed", Speed);
    f("axis", axis);
}

ENGINE_COMPONENT(Rotator)
