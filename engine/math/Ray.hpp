#pragma once

#include "engine/math/Math.hpp"

namespace engine {

// A half line: where it starts and the way it goes. The direction is kept at unit length.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vec3& origin_, const Vec3& direction_) : origin(origin_), direction(normalized(direction_)) {}

    Vec3 get_point(float distance) const { return origin + direction * distance; }

    // Described like a record, without this header needing the reflection.
    template <class F>
    void describe(F& f) {
        f("origin", origin);
        f("direction", direction);
    }
};

}  // namespace engine
