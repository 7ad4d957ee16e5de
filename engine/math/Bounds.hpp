#pragma once

#include "engine/math/Math.hpp"
#include "engine/math/Ray.hpp"

namespace engine {

// An axis-aligned box: its centre and half its size on each axis.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    Bounds() = default;
    // From a centre and a full size, as engines build them.
    Bounds(const Vec3& center_, const Vec3& size) : center(center_), extents(size * 0.5f) {}
    static Bounds from_min_max(const Vec3& min, const Vec3& max);

    Vec3 size() const { return extents * 2.0f; }
    void set_size(const Vec3& size) { extents = size * 0.5f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    void set_min_max(const Vec3& min, const Vec3& max);

    bool contains(const Vec3& p) const;
    bool intersects(const Bounds& o) const;
    void encapsulate(const Vec3& p);
    void encapsulate(const Bounds& o);
    // Grows the size by amount on every axis (half of it on each side).
    void expand(float amount);
    // The point of the box nearest to p (p itself when inside).
    Vec3 closest_point(const Vec3& p) const;
    float sqr_distance(const Vec3& p) const;
    // True when the ray meets the box; distance gets where it enters (0 from inside).
    bool intersect_ray(const Ray& ray, float* distance = nullptr) const;

    bool operator==(const Bounds&) const = default;

    // Described like a record, without this header needing the reflection.
    template <class F>
    void describe(F& f) {
        f("center", center);
        f("extents", extents);
    }
};

// The world box around a local box carried through a transform matrix (all eight corners).
Bounds transform_bounds(const Mat4& m, const Bounds& local);

}  // namespace engine
