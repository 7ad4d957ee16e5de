/*
 * Sizes a canvas to its screen, finds the outermost of nested canvases and works out what the
 * canvas groups above an object allow. A canvas is registered with the UiSystem between on_enable
 * and on_disable. Questions of ancestry are answered by walking the transform parents afresh at
 * each call, so moving an object in the tree leaves nothing stale here.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/media/Camera.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::ui {

void Canvas::describe(Fields& f) {
    f("pixelSize", pixel_size_);
    f("scaleFactor", scale_factor_);
    f("sortingOrder", sort_order_);
    f("renderMode", render_mode_);
    f("worldCamera", world_camera_);
    f("planeDistance", plane_distance_);
    f("referenceResolution", reference_resolution_);
    f("matchWidthOrHeight", match_);
}

void Canvas::fit_screen(int width, int height) {
    // At least one pixel a side keeps the logarithms below finite for a minimised window.
    pixel_size_ = Vec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    if (reference_resolution_.x <= 0 || reference_resolution_.y <= 0) return;
    // Against a 1920x1080 reference, 3840x1080 pixels give lw = 1 and lh = 0; at match 0.5 the
    // scale is 2^0.5, about 1.41.
    float lw = std::log2(pixel_size_.x / reference_resolution_.x);
    float lh = std::log2(pixel_size_.y / reference_resolution_.y);
    scale_factor_ = std::exp2(lerp(lw, lh, match_));
}

// The runtime's interface system draws the canvases that are enabled.
void Canvas::on_enable() {
    UiSystem::current().add_canvas(this);
}

void Canvas::on_disable() {
    if (auto* ui = UiSystem::find()) ui->remove_canvas(this);
}

void Canvas::set_world_camera(Camera* camera) {
    world_camera_ = camera;
}

Camera* Canvas::drawing_camera() const {
    if (render_mode_ != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = world_camera_.get();
    return cam && cam->is_active_and_enabled() ? cam : nullptr;
}

bool Canvas::is_root_canvas() const {
    Transform* t = transform();
    for (Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
        if (p->game_object()->get_component<Canvas>()) return false;
    return true;
}

Canvas* Canvas::root_canvas() {
    Canvas* root = this;
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->game_object()->get_component<Canvas>()) root = c;
    return root;
}

void CanvasGroup::describe(Fields& f) {
    f("alpha", alpha_);
    f("interactable", interactable_);
    f("blocksRaycasts", blocks_raycasts_);
    f("ignoreParentGroups", ignore_parent_groups_);
}

void CanvasGroup::set_alpha(float a) {
    float na = clamp01(a);
    // Compared after clamping, so setting 1.5 on a group already at 1 does not count as a change.
    if (na != alpha_) ++revision_;
    alpha_ = na;
}

// Alphas multiply up the tree (0.5 inside 0.5 gives 0.25), while one false flag locks or unblocks
// everything below it. A null object gets the defaults.
GroupState group_state(const GameObject* go) {
    GroupState s;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->game_object()->get_components<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha();
            s.interactable = s.interactable && g->interactable();
            s.blocks_raycasts = s.blocks_raycasts && g->blocks_raycasts();
            stop = stop || g->ignore_parent_groups();
        }
        // Tested after the inner loop, so the other groups on the same object still count.
        if (stop) break;
    }
    return s;
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::Canvas, "Canvas")
ENGINE_COMPONENT_NAMED(engine::ui::CanvasGroup, "CanvasGroup")
