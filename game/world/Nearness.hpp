#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"

// The distance from `point` to a transform's position, as its position() gives it, when that could
// be within `range`. Farther off it returns a lower bound that already exceeds `range`, found from the
// parent's position without building the parent's matrix (a moving parent's matrix is rebuilt for
// every such question): the transform lies at most its local offset, times the largest scale of each
// transform above it, from its parent. Any comparison of the result with `range` (<, <=, >) comes
// out as it would with the exact distance. For the behaviours on a moving character's child that ask
// every frame whether the player is near.
inline float distance_unless_beyond(const engine::Transform& t, const engine::Vec3& point, float range) {
    const engine::Transform* parent = t.parent();
    if (!parent) return engine::distance(point, t.position());
    float reach = engine::magnitude(t.local_position());
    for (const engine::Transform* p = parent; p; p = p->parent()) {
        const engine::Vec3 s = p->local_scale();
        reach *= std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    const engine::Vec3 origin = parent->position();
    const float lower = engine::distance(point, origin) - reach;
    // Room for the rounding of either way of working the position out.
    const float slack = 0.01f + 1e-4f * (engine::magnitude(point) + engine::magnitude(origin) + reach);
    if (lower > range + slack) return lower;
    return engine::distance(point, t.position());
}
