/*
 * Rotation, vector and number helpers over GLM, taking and giving angles in degrees and converting
 * to radians inside. Euler angles go to a quaternion and back through one fixed order, so euler()
 * and euler_angles() must change together. Inputs with no direction, such as zero vectors, get a
 * defined result instead of a division by zero.
 */
#include "engine/math/Math.hpp"

#include <algorithm>

namespace engine {

Quat euler(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * deg2rad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(d.y * deg2rad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(d.z * deg2rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. The next line turns values a hair under 360 into 0,
    // so rounding noise around zero does not read as a full turn.
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
}

Vec3 euler_angles(const Quat& q) {
    // Inverse of euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        // Near 90 degrees of X, Y and Z turn about the same line, so only their combination can be
        // recovered.
        z = 0;
    }
    return {wrap360(x * rad2deg), wrap360(y * rad2deg), wrap360(z * rad2deg)};
}

Quat angle_axis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * deg2rad, normalized(axis)); }

Quat look_rotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = normalized(forward);
    if (magnitude(z) < 1e-6f) return identity_rotation();
    Vec3 x = glm::cross(up, z);
    if (magnitude(x) < 1e-6f) {
        // Looking straight up or down: pick any right vector.
        x = glm::cross(Vec3(0, 0, 1), z);
        // Reached when both up and +Z are parallel to the view direction.
        if (magnitude(x) < 1e-6f) x = Vec3(1, 0, 0);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

float angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. Two rotations 90
    // degrees apart give about 0.7071, the cosine of half the angle.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * rad2deg;
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float magnitude(const Vec3& v) { return glm::length(v); }
Vec3 normalized(const Vec3& v) {
    float m = glm::length(v);
    return m > 1e-9f ? v / m : Vec3(0);
}
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta) {
    Vec3 d = target - current;
    float m = glm::length(d);
    // Landing on the target exactly prevents overshoot; the second test keeps the division below
    // away from zero length.
    if (m <= max_delta || m < 1e-9f) return target;
    return current + d / m * max_delta;
}
float angle_between(const Vec3& from, const Vec3& to) {
    float den = glm::length(from) * glm::length(to);
    if (den < 1e-12f) return 0;
    return std::acos(std::clamp(glm::dot(from, to) / den, -1.0f, 1.0f)) * rad2deg;
}

float clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
int clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float move_towards(float current, float target, float max_delta) {
    if (std::abs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}
bool approximately(float a, float b) {
    // The tolerance grows with the larger value, but is at least 0.000008 so that numbers near
    // zero can still match. Around 1000 it is about 0.001.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}

}  // namespace engine
