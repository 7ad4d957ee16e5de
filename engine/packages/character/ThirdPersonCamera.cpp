#include "engine/packages/character/ThirdPersonCamera.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/packages/character/GroundProbe.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

ENGINE_COMPONENT(ThirdPersonCamera)

namespace {

// A target slower than this is standing, and the camera leaves its heading alone.
constexpr float kMovingSpeed = 1.0f;

float heading_of(const Vec3& v) { return std::atan2(v.x, v.z) * rad2deg; }

// Shortest signed turn from a to b in degrees.
float turn_between(float a, float b) {
    float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return d < -180.0f ? d + 360.0f : d;
}

}  // namespace

void ThirdPersonCamera::describe(Fields& f) {
    f("target", target);
    f("distance", distance);
    f("lookHeight", look_height);
    f("pitch", pitch);
    f("yaw", yaw);
    f("minPitch", min_pitch);
    f("maxPitch", max_pitch);
    f("orbitSpeed", orbit_speed);
    f("followSharpness", follow_sharpness);
    f("alignDelay", align_delay);
    f("alignSpeed", align_speed);
    f("wallMargin", wall_margin);
    f("playerControlled", player_controlled);
}

void ThirdPersonCamera::start() {
    if (target) yaw = heading_of(target->forward());
    snap();
}

Vec3 ThirdPersonCamera::wanted_position(Vec3& pivot) const {
    pivot = target->position() + vec3::up * look_height;
    const Vec3 dir = euler(pitch, yaw, 0) * vec3::forward;
    Vec3 wanted = pivot - dir * distance;
    // Solid things between the target and the camera pull it in front of them; the target's own
    // body and triggers do not count.
    const Rigidbody* own = target->game_object()->get_component_in_parent<Rigidbody>();
    if (auto hit = probe_ground(pivot, -dir, distance + wall_margin, own))
        wanted = pivot - dir * std::max(0.2f, hit->distance - wall_margin);
    return wanted;
}

void ThirdPersonCamera::snap() {
    if (!target) return;
    Vec3 pivot;
    transform()->set_position(wanted_position(pivot));
    transform()->set_rotation(look_rotation(pivot - transform()->position()));
    last_target_ = target->position();
}

void ThirdPersonCamera::late_update() {
    if (!target) return;
    if (player_controlled) poll_input();
    const float dt = time::unscaled_delta_time();
    if (std::fabs(orbit.x) > 0.001f || std::fabs(orbit.y) > 0.001f) {
        yaw += orbit.x * orbit_speed * dt;
        pitch = clamp(pitch + orbit.y * orbit_speed * dt, min_pitch, max_pitch);
        idle_ = 0;
    } else {
        idle_ += dt;
    }
    // Swing back behind a target that moves, once the player has left the camera alone a while.
    const Vec3 moved = target->position() - last_target_;
    last_target_ = target->position();
    const float speed = dt > 0 ? std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt : 0.0f;
    if (idle_ >= align_delay && speed > kMovingSpeed) {
        const float behind = heading_of(target->forward());
        yaw += turn_between(yaw, behind) * clamp01(align_speed * dt);
    }
    yaw = std::fmod(yaw + 360.0f, 360.0f);

    Vec3 pivot;
    const Vec3 wanted = wanted_position(pivot);
    const float t = 1.0f - std::exp(-follow_sharpness * dt);
    // A wall in the way moves it at once: never a frame drawn from inside or behind the wall.
    const bool pulled_in = engine::distance(pivot, wanted) < distance - 0.01f;
    const Vec3 pos = pulled_in ? wanted : lerp(transform()->position(), wanted, t);
    transform()->set_position(pos);
    transform()->set_rotation(look_rotation(pivot - pos));
}

void ThirdPersonCamera::poll_input() {
    // The camera axes are mostly the mouse's movement this frame: turned into a speed over the
    // frame so that the same hand movement turns the camera as far at any frame rate.
    const float dt = std::max(time::unscaled_delta_time(), 1e-4f);
    const float per_frame = 1.0f / 60.0f / dt;
    orbit = {engine::input::axis("Horizontal Camera") * per_frame, engine::input::axis("Vertical Camera") * per_frame};
}

}  // namespace engine
