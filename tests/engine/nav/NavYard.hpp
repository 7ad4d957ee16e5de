#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshSource.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::nav_test {

// The yard the agent tests walk in, made of NavMeshBox objects: 40 m of ground (top at y = 0) with
// a 4 m block standing in its middle, and a 20 m island far to the east that nothing connects to.
constexpr float kBlockHalf = 2.0f;
constexpr float kIslandX = 110.0f;

inline GameObject* nav_box(const char* name, const Vec3& position, const Vec3& size, bool obstacle = false) {
    GameObject* go = GameObject::create(name);
    go->transform()->set_position(position);
    auto* box = go->add_component<NavMeshBox>();
    box->size = size;
    box->obstacle = obstacle;
    return go;
}

inline void make_yard() {
    nav_box("Ground", Vec3(0, -0.25f, 0), Vec3(40, 0.5f, 40));
    nav_box("Block", Vec3(0, 1.5f, 0), Vec3(2 * kBlockHalf, 3, 2 * kBlockHalf));
    nav_box("Island", Vec3(kIslandX, -0.25f, 0), Vec3(20, 0.5f, 20));
}

// Whether the segment a-b passes through the square of half size `half` around the origin (x and z).
inline bool crosses_square(const Vec3& a, const Vec3& b, float half) {
    float t0 = 0.0f;
    float t1 = 1.0f;
    for (int axis : {0, 2}) {
        const float d = b[axis] - a[axis];
        if (std::abs(d) < 1e-6f) {
            if (a[axis] <= -half || a[axis] >= half) return false;
            continue;
        }
        float lo = (-half - a[axis]) / d;
        float hi = (half - a[axis]) / d;
        if (lo > hi) std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
        if (t0 >= t1) return false;
    }
    return true;
}

}  // namespace engine::nav_test
