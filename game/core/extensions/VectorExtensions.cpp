/*
 * Turns a 2D vector by the rotation matrix; (1, 0) by 90 degrees gives (0, 1) up to float
 * rounding.
 */
#include "game/core/extensions/VectorExtensions.hpp"

#include <cmath>

namespace VantaTechnologyLibrary::Extensions {

engine::Vec2 Vector2Extensions::Rotate(engine::Vec2 vector, float degrees) {
    float a = degrees * engine::deg2rad;
    float s = std::sin(a);
    float c = std::cos(a);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

}  // namespace VantaTechnologyLibrary::Extensions
