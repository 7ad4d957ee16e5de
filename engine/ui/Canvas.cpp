#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/media/Camera.hpp"

namespace engine::ui {

void Canvas::describe(Fields& f) {
    f("pixelSize", pixel_size_);
    f("scaleFactor", scale_factor_);
    f("sortingOrder", sort_order_);
    f("renderMode", render_mode_);
    f("worldCamera", world_camera_);
}

void Canvas::set_world_camera(Camera* camera) {
    world_camera_ = camera;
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
    alpha_ = clamp01(a);
}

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
        if (stop) break;
    }
    return s;
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::Canvas, "Canvas")
ENGINE_COMPONENT_NAMED(engine::ui::CanvasGroup, "CanvasGroup")
