/*
 * Adds a small turn to the object's local rotation each frame, scaled by touch-pad input and frame
 * time.
 */
#include "game/player/RotationTrackPad.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"

ENGINE_COMPONENT(RotationTrackPad)

void RotationTrackPad::describe(engine::Fields& f) { f("speed", speed); }

void RotationTrackPad::update() {
    // Frame time makes `speed` a rate: at speed 2, an axis value of 1 turns 2 degrees per second.
    const float degrees = engine::input::axis("Mouse X1") * static_cast<float>(speed) * engine::time::delta_time();
    transform()->set_local_rotation(transform()->local_rotation() * engine::angle_axis(degrees, engine::vec3::up));
}
