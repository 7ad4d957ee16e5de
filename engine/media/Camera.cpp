/*
 * Keeps the list of enabled cameras and converts points between world, viewport and pixel space.
 * The two viewport conversions do the work in the camera's own axes, using the half sizes of the
 * view; the screen versions only scale by the pixel size, and the rays start from a converted
 * point on the near plane. Position and rotation come from the transform at each call, and its
 * scale is left out.
 */
#include "engine/media/Camera.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Statics.hpp"

namespace engine {
namespace {
// Non-owning pointers in the order of enabling; on_disable() must take a camera out before it is
// destroyed.
Static<std::vector<Camera*>> g_cameras;
}  // namespace

ENGINE_COMPONENT(Camera)

void Camera::describe(Fields& f) {
    f("fieldOfView", field_of_view);
    f("nearClipPlane", near_clip_plane);
    f("farClipPlane", far_clip_plane);
    f("orthographic", orthographic);
    f("orthographicSize", orthographic_size);
    f("depth", depth);
    f("backgroundColor", background_color);
    f("cullingMask", culling_mask);
}

void Camera::on_enable() {
    auto& list = g_cameras.get();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::on_disable() {
    std::erase(g_cameras.get(), this);
}

Camera* Camera::main() {
    for (Camera* c : g_cameras.get())
        if (c->is_active_and_enabled() && c->compare_tag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::all_cameras() {
    std::vector<Camera*> out;
    for (Camera* c : g_cameras.get())
        if (c->is_active_and_enabled()) out.push_back(c);
    return out;
}

void Camera::set_pixel_size(int width, int height) {
    // At least 1, since the aspect and the screen conversions divide by these.
    pixel_width_ = std::max(1, width);
    pixel_height_ = std::max(1, height);
}

float Camera::aspect() const {
    // An override of zero or less counts as not set.
    return aspect_override_ > 0 ? aspect_override_
                                : static_cast<float>(pixel_width_) / static_cast<float>(pixel_height_);
}

Vec2 Camera::half_extent_factors() const {
    // With a field of view of 60 at 1920 x 1080, the half height is tan(30°), about 0.577, and the
    // half width about 1.026.
    float half_h = orthographic ? orthographic_size : std::tan(field_of_view * 0.5f * deg2rad);
    return {half_h * aspect(), half_h};
}

Mat4 Camera::world_to_camera_matrix() const {
    const Transform* t = transform();
    // Built from position and rotation alone, so a scaled object does not stretch the view.
    Mat4 pose = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(pose);
}

Mat4 Camera::projection_matrix() const {
    if (orthographic) {
        Vec2 h = half_extent_factors();
        return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, near_clip_plane, far_clip_plane);
    }
    return glm::perspectiveLH_NO(field_of_view * deg2rad, aspect(), near_clip_plane, far_clip_plane);
}

Vec3 Camera::world_to_viewport_point(const Vec3& world) const {
    const Transform* t = transform();
    Vec3 local = glm::inverse(t->rotation()) * (world - t->position());
    Vec2 h = half_extent_factors();
    float scale = orthographic ? 1.0f : local.z;
    // A point level with the camera would divide by zero; this gives huge coordinates instead.
    // Behind the camera z is negative and mirrors x and y, so callers must check the returned z.
    if (!orthographic && std::abs(scale) < 1e-12f) scale = 1e-12f;
    // With a field of view of 90 and aspect 1, local (1, 0, 2) gives 1 / (2 * 1) = 0.5, which is
    // viewport x 0.75.
    Vec2 ndc(local.x / (scale * h.x), local.y / (scale * h.y));
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, local.z};
}

// The inverse of world_to_viewport_point(): z is the depth along the forward axis, not the
// distance along the ray. At field of view 90 and aspect 1, viewport (0.75, 0.5, 2) gives local
// (1, 0, 2) again.
Vec3 Camera::viewport_to_world_point(const Vec3& viewport) const {
    const Transform* t = transform();
    Vec2 h = half_extent_factors();
    float scale = orthographic ? 1.0f : viewport.z;
    Vec3 local((viewport.x * 2 - 1) * h.x * scale, (viewport.y * 2 - 1) * h.y * scale, viewport.z);
    return t->position() + t->rotation() * local;
}

Vec3 Camera::world_to_screen_point(const Vec3& world) const {
    Vec3 v = world_to_viewport_point(world);
    return {v.x * static_cast<float>(pixel_width_), v.y * static_cast<float>(pixel_height_), v.z};
}

Vec3 Camera::screen_to_world_point(const Vec3& screen) const {
    return viewport_to_world_point({screen.x / static_cast<float>(pixel_width_),
                                    screen.y / static_cast<float>(pixel_height_), screen.z});
}

Ray Camera::viewport_point_to_ray(const Vec2& viewport) const {
    Vec3 on_near = viewport_to_world_point({viewport.x, viewport.y, near_clip_plane});
    // Orthographic rays are parallel. Perspective rays spread from the camera's position, so their
    // direction needs a near plane other than 0.
    if (orthographic) return Ray(on_near, transform()->forward());
    return Ray(on_near, on_near - transform()->position());
}

Ray Camera::screen_point_to_ray(const Vec2& screen) const {
    return viewport_point_to_ray(
        {screen.x / static_cast<float>(pixel_width_), screen.y / static_cast<float>(pixel_height_)});
}

}  // namespace engine
