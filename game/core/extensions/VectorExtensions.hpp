/*
 * Small helpers that derive a new vector from a given one by setting, shifting or scaling a single
 * component, plus a 2D rotation and a nearest-point search. Vectors are taken by value and the
 * result is returned, so a caller must use the return value; its own vector stays unchanged. The
 * functions are static and share no state.
 */
#pragma once

#include <cfloat>
#include <initializer_list>

#include "engine/math/Math.hpp"

namespace VantaTechnologyLibrary::Extensions {

class Vector2Extensions {
public:
    static engine::Vec2 withX(engine::Vec2 vector, float x) { return {x, vector.y}; }
    static engine::Vec2 withY(engine::Vec2 vector, float y) { return {vector.x, y}; }
    static engine::Vec2 plusX(engine::Vec2 vector, float plusX) { return {vector.x + plusX, vector.y}; }
    static engine::Vec2 plusY(engine::Vec2 vector, float plusY) { return {vector.x, vector.y + plusY}; }
    static engine::Vec2 timesX(engine::Vec2 vector, float timesX) { return {vector.x * timesX, vector.y}; }
    static engine::Vec2 timesY(engine::Vec2 vector, float timesY) { return {vector.x, vector.y * timesY}; }
    // Counter-clockwise by the angle in degrees.
    static engine::Vec2 Rotate(engine::Vec2 vector, float degrees);
};

class Vector3Extensions {
public:
    // Drops z and keeps x and y as they are; nothing is projected or scaled.
    static engine::Vec2 to2(engine::Vec3 vector) { return {vector.x, vector.y}; }
    static engine::Vec3 withX(engine::Vec3 vector, float x) { return {x, vector.y, vector.z}; }
    static engine::Vec3 withY(engine::Vec3 vector, float y) { return {vector.x, y, vector.z}; }
    static engine::Vec3 withZ(engine::Vec3 vector, float z) { return {vector.x, vector.y, z}; }
    static engine::Vec3 plusX(engine::Vec3 vector, float plusX) {
        return {vector.x + plusX, vector.y, vector.z};
    }
    static engine::Vec3 plusY(engine::Vec3 vector, float plusY) {
        return {vector.x, vector.y + plusY, vector.z};
    }
    static engine::Vec3 plusZ(engine::Vec3 vector, float plusZ) {
        return {vector.x, vector.y, vector.z + plusZ};
    }
    static engine::Vec3 timesX(engine::Vec3 vector, float timesX) {
        return {vector.x * timesX, vector.y, vector.z};
    }
    static engine::Vec3 timesY(engine::Vec3 vector, float timesY) {
        return {vector.x, vector.y * timesY, vector.z};
    }
    static engine::Vec3 timesZ(engine::Vec3 vector, float timesZ) {
        return {vector.x, vector.y, vector.z * timesZ};
    }

    // The nearest of the positions (the first of equally near ones); zero when there are none.
    template <class Positions>
    static engine::Vec3 GetClosest(engine::Vec3 position, const Positions& otherPositions) {
        // This is also the result for an empty range, so a caller who must tell that from a real
        // position at the origin has to check for emptiness first.
        engine::Vec3 closest{0, 0, 0};
        float best = FLT_MAX;
        bool any = false;
        for (const engine::Vec3& other : otherPositions) {
            engine::Vec3 d = other - position;
            // Squared distances order the same way as distances, so no square root is needed: from
            // the origin, (3, 4, 0) gives 25 and beats (0, 0, 6) with 36.
            float sq = d.x * d.x + d.y * d.y + d.z * d.z;
            // The any flag takes the first position even if its squared distance overflows to
            // infinity, which is not below FLT_MAX. The strict comparison keeps the earlier of two
            // equal ones.
            if (!any || sq < best) {
                best = sq;
                closest = other;
                any = true;
            }
        }
        return closest;
    }
    // Lets callers pass a braced list, from which the template could not deduce Positions.
    static engine::Vec3 GetClosest(engine::Vec3 position,
                                   std::initializer_list<engine::Vec3> otherPositions) {
        // The explicit template argument selects the template above; a plain call would pick this
        // overload again and recurse without end.
        return GetClosest<std::initializer_list<engine::Vec3>>(position, otherPositions);
    }
};

}  // namespace VantaTechnologyLibrary::Extensions
