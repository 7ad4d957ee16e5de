#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/math/Ray.hpp"

namespace engine {

// A view into the scene: it looks along its object's forward axis (+Z), right is +X and up is +Y.
// Screen points are pixels from the bottom-left corner of the camera's pixel size, with z the
// distance in front of the camera along its forward axis; viewport points run from 0 to 1.
// The window (when there is one) sets the pixel size; headless it is 1920 x 1080.
class Camera : public Behaviour {
public:
    float field_of_view = 60;  // vertical, degrees
    float near_clip_plane = 0.3f;
    float far_clip_plane = 1000;
    bool orthographic = false;
    float orthographic_size = 5;  // half the view's height, orthographic cameras
    float depth = 0;
    Color background_color{0.19f, 0.3f, 0.47f, 1};
    int culling_mask = -1;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    // The first enabled camera on an active object tagged "MainCamera" (in the order they were
    // enabled), or null.
    static Camera* main();
    // Every enabled camera on an active object.
    static std::vector<Camera*> all_cameras();

    int pixel_width() const { return pixel_width_; }
    int pixel_height() const { return pixel_height_; }
    void set_pixel_size(int width, int height);
    // Width over height, unless set explicitly (reset_aspect goes back to the pixel size's).
    float aspect() const;
    void set_aspect(float aspect) { aspect_override_ = aspect; }
    void reset_aspect() { aspect_override_ = 0; }

    // From the near plane through the screen point (pixels; a Vec3's z is ignored).
    Ray screen_point_to_ray(const Vec2& screen) const;
    Ray screen_point_to_ray(const Vec3& screen) const { return screen_point_to_ray(Vec2(screen)); }
    Ray viewport_point_to_ray(const Vec2& viewport) const;
    Vec3 world_to_screen_point(const Vec3& world) const;
    Vec3 screen_to_world_point(const Vec3& screen) const;
    Vec3 world_to_viewport_point(const Vec3& world) const;
    Vec3 viewport_to_world_point(const Vec3& viewport) const;

    // Camera space: +Z forward from the camera, no scale. The projection maps it to -1..1 on every
    // axis (left-handed, depth from the near to the far plane).
    Mat4 world_to_camera_matrix() const;
    Mat4 projection_matrix() const;

private:
    // The half sizes of the view at distance 1 (perspective) or in world units (orthographic).
    Vec2 half_extent_factors() const;

    int pixel_width_ = 1920;
    int pixel_height_ = 1080;
    float aspect_override_ = 0;
};

}  // namespace engine
