/*
 * Keeps a stepped value and a handle size, and draws both by setting the handle's anchors within
 * its parent. Pointer input takes the opposite way: along turns a screen point into a fraction of
 * the sliding area, and the press and drag handlers turn that into a value. Each change of value
 * passes through set, which moves the handle before it tells the listeners. grab_ carries the
 * point where the handle was taken hold of from the press or the start of the drag to on_drag.
 */
#include "engine/ui/Scrollbar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::ui {

void Scrollbar::describe(Fields& f) {
    Selectable::describe(f);
    f("handleRect", handle_rect_);
    f("direction", direction_);
    f("value", value_);
    f("size", size_);
    f("numberOfSteps", number_of_steps_);
    f("onValueChanged", on_value_changed);
}

// A document may give values out of range; the bar keeps to them without telling anyone.
void Scrollbar::awake() {
    Selectable::awake();
    // clamp01 is applied to finite sizes only; others fall back to the field's default.
    size_ = std::isfinite(size_) ? clamp01(size_) : 0.2f;
    value_ = stepped(value_);
    update_visuals();
}

bool Scrollbar::axis_vertical() const {
    return direction_ == ScrollbarDirection::BottomToTop || direction_ == ScrollbarDirection::TopToBottom;
}

bool Scrollbar::reversed() const {
    return direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom;
}

float Scrollbar::stepped(float v) const {
    v = std::isfinite(v) ? clamp01(v) : 0.0f;
    if (number_of_steps_ > 1) {
        float n = static_cast<float>(number_of_steps_ - 1);
        // Five steps give n = 4 and the values 0, 0.25, 0.5, 0.75 and 1, so 0.6 becomes round(2.4)
        // / 4 = 0.5. A count of 0 or 1 leaves the value continuous.
        v = std::round(v * n) / n;
    }
    return v;
}

void Scrollbar::set(float v, bool notify) {
    float nv = stepped(v);
    if (nv == value_) return;
    value_ = nv;
    update_visuals();
    if (notify) on_value_changed.invoke(value_);
}

void Scrollbar::set_size(float s) {
    float ns = std::isfinite(s) ? clamp01(s) : size_;
    if (ns == size_) return;
    size_ = ns;
    update_visuals();
}

void Scrollbar::set_number_of_steps(int n) {
    number_of_steps_ = std::max(0, n);
    // Puts the current value on the new steps; listeners hear of it if that moves it.
    set_value(value_);
}

void Scrollbar::set_direction(ScrollbarDirection d) {
    direction_ = d;
    update_visuals();
}

// The handle covers `size` of the area, its free travel the rest: value 0 at one end, 1 at the other.
void Scrollbar::update_visuals() {
    RectTransform* handle = handle_rect_.get();
    if (!handle) return;
    int axis = axis_vertical() ? 1 : 0;
    float lo = value_ * (1 - size_);
    // Mirrors the handle within the area: value 0.25 and size 0.2 give lo = 0.2, reversed 1 - 0.2
    // - 0.2 = 0.6, so it covers 0.6 to 0.8.
    if (reversed()) lo = 1 - lo - size_;
    Vec2 amin{0, 0}, amax{1, 1};
    amin[axis] = lo;
    amax[axis] = lo + size_;
    // Only the anchors are set, so the handle's own size_delta still adds to its length.
    handle->set_anchor_min(amin);
    handle->set_anchor_max(amax);
}

// t is not clamped: a pointer beyond the area gives less than 0 or more than 1. On false the
// outputs are left as they were.
bool Scrollbar::along(const Vec2& p, float& t, float& area_pixels) const {
    RectTransform* handle = handle_rect_.get();
    if (!handle || !handle->transform()->parent()) return false;
    auto box = screen_box(handle->transform()->parent()->game_object());
    if (!box) return false;
    bool vertical = axis_vertical();
    float lo = vertical ? box->rect.y0 : box->rect.x0, hi = vertical ? box->rect.y1 : box->rect.x1;
    if (hi <= lo) return false;
    area_pixels = hi - lo;
    t = ((vertical ? p.y : p.x) - lo) / area_pixels;
    if (reversed()) t = 1 - t;
    return true;
}

void Scrollbar::on_pointer_down(const PointerEventData& data) {
    Selectable::on_pointer_down(data);
    if (data.button != PointerButton::Left || !is_interactable()) return;
    float t = 0, px = 0;
    if (!along(data.position, t, px)) return;
    // The same formula as in update_visuals before mirroring; along has already turned t round for
    // a reversed bar. At value 0.5 and size 0.2 the handle covers 0.4 to 0.6, and a press at 0.9
    // sets the value to 0.7.
    float start = value_ * (1 - size_);
    grab_ = 0.5f;
    if (t < start) {
        set_value(value_ - size_);
    } else if (t > start + size_) {
        set_value(value_ + size_);
    } else if (size_ > 0) {
        grab_ = (t - start) / size_;  // on the handle: a drag keeps hold of it there
    }
}

void Scrollbar::on_begin_drag(const PointerEventData& data) {
    float t = 0, px = 0;
    // Takes the point of the press, as the pointer may have moved since, but the handle's present
    // place, as the press may have paged it. If the handle is not under that point, the drag holds
    // it by its middle.
    if (!along(data.press_position, t, px)) return;
    float start = value_ * (1 - size_);
    grab_ = t >= start && t <= start + size_ && size_ > 0 ? (t - start) / size_ : 0.5f;
}

void Scrollbar::on_drag(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !is_interactable()) return;
    float t = 0, px = 0;
    if (!along(data.position, t, px)) return;
    float travel = 1 - size_;
    // A handle that fills the area has nowhere to go, and the division below needs some travel.
    if (travel <= 0) return;
    // Undoes lo = value * (1 - size): with t = 0.7, grab_ = 0.5 and size 0.2 the value is (0.7 -
    // 0.1) / 0.8 = 0.75.
    set_value((t - grab_ * size_) / travel);
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::Scrollbar, "Scrollbar")
