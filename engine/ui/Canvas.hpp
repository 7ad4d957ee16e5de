#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class Camera;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a widget tree. Headless it states the screen it lays out for: its size in pixels and the
// scale factor between canvas units and pixels. Widgets find it above them (Graphic::canvas()).
class Canvas : public Behaviour {
public:
    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    const Vec2& pixel_size() const { return pixel_size_; }
    void set_pixel_size(const Vec2& s) { pixel_size_ = s; }
    float scale_factor() const { return scale_factor_; }
    void set_scale_factor(float s) { scale_factor_ = s; }
    int sort_order() const { return sort_order_; }
    void set_sort_order(int o) { sort_order_ = o; }
    RenderMode render_mode() const { return render_mode_; }
    void set_render_mode(RenderMode m) { render_mode_ = m; }
    // The camera that renders a screen-space-camera or world-space canvas.
    Camera* world_camera() const { return world_camera_.get(); }
    void set_world_camera(Camera* camera);
    // A screen-space-camera canvas is drawn by its camera, as a plane this far in front of it: what
    // that camera sees nearer shows over the canvas, what lies beyond is hidden behind it. Without a
    // camera (or with it switched off) the canvas is drawn over every view, as an overlay is.
    float plane_distance() const { return plane_distance_; }
    void set_plane_distance(float d) { plane_distance_ = d; }
    // The camera that draws this canvas now, or null when it is drawn over every view.
    Camera* drawing_camera() const;

    // This canvas, or the outermost canvas above it when canvases are nested.
    Canvas* root_canvas();
    bool is_root_canvas() const;

    // The screen the layout was made for. A window of another size scales the canvas by a blend of
    // the width and height ratios (0 = width only, 1 = height only, blended in log space), so the
    // widgets keep their places and proportions.
    const Vec2& reference_resolution() const { return reference_resolution_; }
    void set_reference_resolution(const Vec2& r) { reference_resolution_ = r; }
    float match_width_or_height() const { return match_; }
    void set_match_width_or_height(float m) { match_ = clamp01(m); }
    // Makes the canvas cover a screen of that many pixels: its pixel size and scale factor.
    void fit_screen(int width, int height);

private:
    Vec2 pixel_size_{1920, 1080};
    Vec2 reference_resolution_{1920, 1080};
    float match_ = 0.5f;
    float scale_factor_ = 1;
    int sort_order_ = 0;
    RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> world_camera_;
    float plane_distance_ = 100;
};

// Fades, locks or unlocks a whole widget subtree at once.
class CanvasGroup : public Behaviour {
public:
    void describe(Fields& f) override;

    float alpha() const { return alpha_; }
    void set_alpha(float a);  // clamped to 0..1
    bool interactable() const { return interactable_; }
    void set_interactable(bool i) { interactable_ = i; }
    bool blocks_raycasts() const { return blocks_raycasts_; }
    void set_blocks_raycasts(bool b) { blocks_raycasts_ = b; }
    // Groups above this one are not consulted.
    bool ignore_parent_groups() const { return ignore_parent_groups_; }
    void set_ignore_parent_groups(bool i) {
        if (i != ignore_parent_groups_) ++revision_;
        ignore_parent_groups_ = i;
    }
    // Counts the changes of alpha and ancestry, so that an unchanged subtree is not built again.
    unsigned revision() const { return revision_; }

private:
    unsigned revision_ = 0;
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocks_raycasts_ = true;
    bool ignore_parent_groups_ = false;
};

// What the enabled canvas groups on the object and above it allow (up to one that ignores its parents).
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocks_raycasts = true;
};
GroupState group_state(const GameObject* go);

}  // namespace engine::ui
