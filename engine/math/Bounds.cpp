/*
 * Builds, grows and tests axis-aligned boxes. A box is stored as centre and half size, while most
 * of the work here is done on its corners, so methods derive min and max, and growing to take in a
 * point goes back through set_min_max. Points and boxes that only touch count as inside or
 * overlapping.
 */
#include "engine/math/Bounds.hpp"

#include <algorithm>
#include <limits>

namespace engine {

Bounds Bounds::from_min_max(const Vec3& min, const Vec3& max) {
    Bounds b;
    b.set_min_max(min, max);
    return b;
}

void Bounds::set_min_max(const Vec3& min, const Vec3& max) {
    // The centre is built from the new extents, so they come first: min 2 and max 6 give extents 2
    // and centre 4.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::contains(const Vec3& p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& o) const {
    Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::encapsulate(const Vec3& p) {
    set_min_max(glm::min(min(), p), glm::max(max(), p));
}

void Bounds::encapsulate(const Bounds& o) {
    // Two opposite corners are enough, because the box between them holds the rest.
    encapsulate(o.center - o.extents);
    encapsulate(o.center + o.extents);
}

void Bounds::expand(float amount) {
    extents += Vec3(amount * 0.5f);
}

Vec3 Bounds::closest_point(const Vec3& p) const {
    return glm::clamp(p, min(), max());
}

float Bounds::sqr_distance(const Vec3& p) const {
    Vec3 d = p - closest_point(p);
    return glm::dot(d, d);
}

bool Bounds::intersect_ray(const Ray& ray, float* distance) const {
    // Slab test: the ray is inside the box between the latest entry and the earliest exit.
    float t_enter = 0.0f;
    float t_exit = std::numeric_limits<float>::infinity();
    Vec3 lo = min(), hi = max();
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to this pair of faces never crosses them, and dividing by d would blow
        // up; it misses unless it starts between them.
        if (std::abs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        // Starting at 0 keeps out boxes behind the origin, whose exit is negative. From x = -5
        // going +x, a box from -1 to 1 gives 4 and 6.
        t_enter = std::max(t_enter, t0);
        t_exit = std::min(t_exit, t1);
        if (t_enter > t_exit) return false;
    }
    if (distance) *distance = t_enter;
    return true;
}

Bounds transform_bounds(const Mat4& m, const Bounds& local) {
    Vec3 lo = local.min(), hi = local.max();
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        Vec3 w = Vec3(m * Vec4(corner, 1.0f));
        if (i == 0) {
            // Starts at the first corner, since a default box would pull the origin into the
            // result.
            out = Bounds(w, Vec3(0.0f));
        } else {
            out.encapsulate(w);
        }
    }
    return out;
}

}  // namespace engine
