/*
 * Draws the random values of a tumble and turns the drawn axis number into a direction.
 */
#include "game/world/CarTumble.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"

namespace car_tumble {

void draw(float& turn, float& multiplier, int& axis) {
    turn = engine::random::range(25.0f, 50.0f);
    multiplier = engine::random::range(25.0f, 50.0f);
    // The integer range leaves out its upper end, so this gives 0, 1 or 2, matching the cases in
    // axis().
    axis = engine::random::range(0, 3);
}

engine::Vec3 axis(const engine::Transform& t, int which) {
    return which == 0 ? t.up() : which == 1 ? t.right() : t.forward();
}

}  // namespace car_tumble
