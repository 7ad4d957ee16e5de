/*
 * Works out a rectangle's size from its anchors and its parent's size. rect and parent_size call
 * each other up the hierarchy until a root canvas supplies the screen size; nothing is cached, so
 * each call climbs again.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine::ui {

void RectTransform::describe(Fields& f) {
    f("anchoredPosition", anchored_position_);
    f("sizeDelta", size_delta_);
    f("anchorMin", anchor_min_);
    f("anchorMax", anchor_max_);
    f("pivot", pivot_);
}

// An object without a RectTransform covers its parent, as the canvas lays it out.
Vec2 RectTransform::parent_size() const {
    for (Transform* p = transform() ? transform()->parent() : nullptr; p; p = p->parent()) {
        // Asked before the canvas, as rect() handles a root canvas itself.
        if (auto* rt = p->game_object()->get_component<RectTransform>()) return rt->rect().size();
        if (auto* canvas = p->game_object()->get_component<Canvas>(); canvas && canvas->is_root_canvas()) {
            // A scale of zero or less counts as 1, which keeps the division valid.
            float s = canvas->scale_factor() > 0 ? canvas->scale_factor() : 1.0f;
            return canvas->pixel_size() / s;
        }
    }
    return {0, 0};
}

Rect RectTransform::rect() const {
    Vec2 size;
    if (auto* canvas = get_component<Canvas>(); canvas && canvas->is_root_canvas()) {
        // A root canvas's rectangle is the screen in canvas units, whatever its own values say.
        float s = canvas->scale_factor() > 0 ? canvas->scale_factor() : 1.0f;
        size = canvas->pixel_size() / s;
    } else {
        // With anchors 0 and 1, a parent 800 wide and a delta of -20, the width is 780.
        size = size_delta_ + (anchor_max_ - anchor_min_) * parent_size();
    }
    // The origin is the pivot: width 200 and pivot 0.5 give x = -100.
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::set_size_with_current_anchors(int axis, float size) {
    int a = axis == 0 ? 0 : 1;
    Vec2 parent = parent_size();
    // Solves rect's formula for the delta: size 500 over anchors 0.25 to 0.75 of 800 gives 100.
    size_delta_[a] = size - (anchor_max_[a] - anchor_min_[a]) * parent[a];
    ++revision_;
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::RectTransform, "RectTransform")
