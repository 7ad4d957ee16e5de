#pragma once

#include "engine/math/Math.hpp"

namespace engine {
class Transform;
}

// The tumble of a struck car, shared by the traffic and police cars: two strengths and an axis are
// drawn when it begins, then every physics step of it kicks the body about that axis of its own.
namespace car_tumble {

// Draws, in this order, the turn and its multiplier (each in [25, 50]) and the axis (0, 1 or 2).
void draw(float& turn, float& multiplier, int& axis);

// The car's up (0), right (1) or forward (2) axis.
engine::Vec3 axis(const engine::Transform& t, int which);

}  // namespace car_tumble
