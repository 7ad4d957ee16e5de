/*
 * Holds a value within two bounds and shows it by anchoring a fill and a handle at its fraction of
 * the range. Pointer input is turned into a fraction of the fill area and then into a value, so it
 * meets the same clamping and rounding as a value set by code. set stores the value and moves the
 * visuals before it tells the listeners, and does nothing if the corrected value is the old one.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::ui {

void Slider::describe(Fields& f) {
    Selectable::describe(f);
    f("minValue", min_value_);
    f("maxValue", max_value_);
    f("wholeNumbers", whole_numbers_);
    f("value", value_);
    f("direction", direction_);
    f("onValueChanged", on_value_changed);
    f("fillRect", fill_rect_);
    f("handleRect", handle_rect_);
}

// A document may give a value outside the range; the widget keeps to it without telling anyone.
void Slider::awake() {
    Selectable::awake();
    // Written directly and not through set, which would return early for a value already in range
    // and leave the visuals undone.
    value_ = clamped(value_);
    update_visuals();
}

void Slider::update_visuals() {
    float t = normalized_value();
    bool reverse = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    int axis = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom ? 1 : 0;
    if (auto* fill = fill_rect_.get()) {
        // The fill stretches from the value's 0 end, while the handle has both anchors at one
        // point. At t = 0.25 the fill covers 0 to 0.25 with the handle at 0.25; reversed, 0.75 to
        // 1 with the handle at 0.75.
        Vec2 lo{0, 0}, hi{1, 1};
        if (reverse)
            lo[axis] = 1 - t;
        else
            hi[axis] = t;
        fill->set_anchor_min(lo);
        fill->set_anchor_max(hi);
    }
    if (auto* handle = handle_rect_.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        lo[axis] = hi[axis] = reverse ? 1 - t : t;
        handle->set_anchor_min(lo);
        handle->set_anchor_max(hi);
    }
}

void Slider::set_from_pointer(const Vec2& p) {
    if (!is_interactable()) return;
    GameObject* area = game_object();
    if (auto* fill = fill_rect_.get(); fill && fill->transform()->parent())
        area = fill->transform()->parent()->game_object();
    auto box = screen_box(area);
    if (!box) return;
    bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    float lo = vertical ? box->rect.y0 : box->rect.x0, hi = vertical ? box->rect.y1 : box->rect.x1;
    if (hi <= lo) return;
    // On an area from 100 to 300 a pointer at 150 gives 0.25. Clamping holds the slider at its end
    // while a drag goes on outside the area.
    float t = clamp01(((vertical ? p.y : p.x) - lo) / (hi - lo));
    if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) t = 1 - t;
    set_normalized_value(t);
}

void Slider::on_pointer_down(const PointerEventData& data) {
    Selectable::on_pointer_down(data);
    if (data.button == PointerButton::Left) set_from_pointer(data.position);
}

void Slider::on_drag(const PointerEventData& data) {
    if (data.button == PointerButton::Left) set_from_pointer(data.position);
}

float Slider::clamped(float v) const {
    // The minimum may be the larger bound, and std::clamp requires them in order.
    float lo = std::min(min_value_, max_value_), hi = std::max(min_value_, max_value_);
    // NaN would pass through std::clamp; infinities of either sign also end at the lower bound.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return whole_numbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    float nv = clamped(v);
    if (nv == value_) return;
    value_ = nv;
    update_visuals();
    if (notify) on_value_changed.invoke(value_);
}

float Slider::normalized_value() const {
    // An empty range has no fraction, and the division would be 0 / 0.
    if (min_value_ == max_value_) return 0;
    // Holds for bounds in reverse too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75, and
    // lerp leads back to 2.5.
    return clamp01((value_ - min_value_) / (max_value_ - min_value_));
}

void Slider::set_normalized_value(float t) {
    set_value(lerp(min_value_, max_value_, clamp01(t)));
}

void Slider::set_min_value(float v) {
    min_value_ = v;
    set_value(value_);
    // Needed although set_value redraws, since that returns early when the value stays the same.
    // Its fraction still changes: with a maximum of 10, the value 5 moves from 0.5 to 0.2 if the
    // minimum goes from 0 to 3.75.
    update_visuals();
}

void Slider::set_max_value(float v) {
    max_value_ = v;
    set_value(value_);
    // Redrawn for the same reason as in set_min_value: 5 in 0 to 10 is at 0.5, in 0 to 20 at 0.25.
    update_visuals();
}

void Slider::set_whole_numbers(bool w) {
    whole_numbers_ = w;
    // Turning it on rounds the current value, 2.4 to 2, and tells the listeners; turning it off
    // leaves the value.
    set_value(value_);
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::Slider, "Slider")
