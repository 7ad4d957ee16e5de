#pragma once

// Vectors, rotations and colours. Y is up, +Z forward, +X right; angles are in degrees at the API.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace vec3 {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
}  // namespace vec3

inline Quat identity_rotation() { return Quat(1, 0, 0, 0); }

// Rotation from Euler angles in degrees, applied about Z, then X, then Y.
Quat euler(const Vec3& degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3(x, y, z)); }
// Euler angles in degrees, each in [0, 360).
Vec3 euler_angles(const Quat& q);
Quat angle_axis(float degrees, const Vec3& axis);
// Rotation whose forward (+Z) points along `forward` with `up` as near to up as it can be.
Quat look_rotation(const Vec3& forward, const Vec3& up = vec3::up);
// Angle in degrees between two rotations.
float angle(const Quat& a, const Quat& b);
Quat slerp(const Quat& a, const Quat& b, float t);

float distance(const Vec3& a, const Vec3& b);
float magnitude(const Vec3& v);
Vec3 normalized(const Vec3& v);  // zero stays zero
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta);
float angle_between(const Vec3& from, const Vec3& to);  // degrees, 0 to 180

float clamp(float v, float lo, float hi);
float clamp01(float v);
int clamp(int v, int lo, int hi);
float lerp(float a, float b, float t);
float move_towards(float current, float target, float max_delta);
bool approximately(float a, float b);

inline constexpr float deg2rad = 3.14159265358979323846f / 180.0f;
inline constexpr float rad2deg = 180.0f / 3.14159265358979323846f;

}  // namespace engine
