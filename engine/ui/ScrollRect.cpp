/*
 * Turns one normalised position per axis into the content's place in the viewport. Dragging, the
 * wheel and the scrollbar listeners all go through set_normalized_position, which stores the
 * position, brings the bars in line and then tells its own listeners. place_content does the
 * actual moving, and late_update repeats it together with the bars each frame, so changed sizes or
 * fields show without a call from outside. The bars are listened to only between on_enable and
 * on_disable.
 */
#include "engine/ui/ScrollRect.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::ui {

void ScrollRect::describe(Fields& f) {
    f("content", content_);
    f("viewport", viewport_);
    f("horizontal", horizontal_);
    f("vertical", vertical_);
    f("movementType", movement_type_);
    f("scrollSensitivity", scroll_sensitivity_);
    f("normalizedPosition", position_);
    f("onValueChanged", on_value_changed);
    f("horizontalScrollbar", horizontal_scrollbar_);
    f("verticalScrollbar", vertical_scrollbar_);
}

void ScrollRect::on_enable() {
    listen_to_scrollbars(true);
    update_scrollbars();
}

void ScrollRect::on_disable() {
    listen_to_scrollbars(false);
}

void ScrollRect::set_horizontal_scrollbar(Scrollbar* s) {
    listen_to_scrollbars(false);
    horizontal_scrollbar_ = s;
    if (is_active_and_enabled()) listen_to_scrollbars(true);
    update_scrollbars();
}

void ScrollRect::set_vertical_scrollbar(Scrollbar* s) {
    listen_to_scrollbars(false);
    vertical_scrollbar_ = s;
    if (is_active_and_enabled()) listen_to_scrollbars(true);
    update_scrollbars();
}

// Drops the old listeners first in either case, so calling it twice with true never leaves two on
// one bar. Removal goes by heard_, not by the bar fields, because a token means something only to
// the bar that gave it out, and the field may name another bar by now.
void ScrollRect::listen_to_scrollbars(bool listen) {
    Ref<Scrollbar>* bars[2] = {&horizontal_scrollbar_, &vertical_scrollbar_};
    for (int a = 0; a < 2; ++a) {
        if (Scrollbar* old = heard_[a].get()) old->on_value_changed.remove_listener(tokens_[a]);
        heard_[a] = nullptr;
        Scrollbar* bar = bars[a]->get();
        if (!listen || !bar) continue;
        heard_[a] = bar;
        // The listener holds a bare pointer to this view, so it has to be removed while the view
        // still exists. It replaces its own axis only and leaves the other as it stands.
        tokens_[a] = bar->on_value_changed.add_listener([this, a](float v) {
            Vec2 p = position_;
            p[a] = v;
            set_normalized_position(p);
        });
    }
}

void ScrollRect::update_scrollbars() {
    Scrollbar* bars[2] = {horizontal_scrollbar_.get(), vertical_scrollbar_.get()};
    RectTransform* content = content_.get();
    RectTransform* view = viewport_ ? viewport_.get() : get_component<RectTransform>();
    for (int a = 0; a < 2; ++a) {
        if (!bars[a]) continue;
        // Without notice, since a bar that called back here would hand over its clamped value: an
        // elastic view dragged to 1.2 would be pulled to 1 in the middle of the drag.
        bars[a]->set_value_without_notify(clamp01(position_[a]));
        if (content && view) {
            float c = content->rect().size()[a], v = view->rect().size()[a];
            // A viewport of 200 over content of 800 gives a handle of 0.25. Content shorter than
            // the viewport gives 1, and so does empty content, which also avoids dividing by zero.
            bars[a]->set_size(c > 0 ? clamp01(v / c) : 1.0f);
        }
    }
}

void ScrollRect::set_normalized_position(const Vec2& p) {
    Vec2 np = p;
    if (movement_type_ == MovementType::Clamped) np = {clamp01(p.x), clamp01(p.y)};
    // Ends the round trip between bar and view as well: a listener that sets the same position
    // again stops here.
    if (np == position_) return;
    position_ = np;
    // The bars are set before the listeners run, so a listener that reads them finds the new
    // position.
    update_scrollbars();
    on_value_changed.invoke(position_);
}

namespace {

RectTransform* view_of(const ScrollRect& s) {
    return s.viewport() ? s.viewport() : s.get_component<RectTransform>();
}

}  // namespace

void ScrollRect::late_update() {
    place_content();
    update_scrollbars();
}

// Measures where the content lies now and shifts its anchored position by the distance to where it
// should lie, so the content may have whatever anchors and pivot it likes. It does nothing unless
// the content is a direct child of the viewport's object, because both rectangles must be in the
// same units.
void ScrollRect::place_content() {
    RectTransform* content = content_.get();
    RectTransform* view = view_of(*this);
    if (!content || !view || !content->transform()->parent() ||
        content->transform()->parent()->game_object() != view->game_object())
        return;
    Rect vr = view->rect();
    Quad parent{vr.x, vr.y, vr.x + vr.width, vr.y + vr.height, 0, 0, 0, 0};
    Quad now = rect_in_parent(content, parent);
    Vec2 size{now.x1 - now.x0, now.y1 - now.y0};
    Vec2 pos = content->anchored_position();
    const bool axes[2] = {horizontal_, vertical_};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float view_min = a == 0 ? parent.x0 : parent.y0, view_size = a == 0 ? vr.width : vr.height;
        float current_min = a == 0 ? now.x0 : now.y0;
        // Position 0 lines up the lower or left edges, 1 the upper or right ones. With a view from
        // -100 to 100 and content 500 wide, position 1 puts the content's left edge at -100 + (200
        // - 500) = -400 and so its right edge at 100.
        float wanted_min = view_min + (view_size - size[a]) * position_[a];
        pos[a] += wanted_min - current_min;
    }
    // An axis that does not scroll keeps its old coordinate, and an unchanged position leaves the
    // content's revision alone.
    content->set_anchored_position(pos);
}

void ScrollRect::on_begin_drag(const PointerEventData&) {
    stop_movement();
}

void ScrollRect::on_drag(const PointerEventData& data) {
    RectTransform* content = content_.get();
    RectTransform* view = view_of(*this);
    if (!content || !view || data.button != PointerButton::Left) return;
    auto box = screen_box(view->game_object());
    if (!box || box->scale.x == 0 || box->scale.y == 0) return;
    Vec2 delta = data.delta / box->scale;  // in the viewport's units
    Rect vr = view->rect();
    // Negative when the content is larger than the view, which gives the drag its direction: with
    // 200 - 500 = -300, moving the pointer 30 to the right lowers the position by 0.1 and the
    // content moves right by 30.
    Vec2 free = Vec2{vr.width, vr.height} - content->rect().size();
    Vec2 p = position_;
    // The content follows the pointer: moving it up shows what lies further down.
    if (horizontal_ && free.x != 0) p.x += delta.x / free.x;
    // Content exactly as large as the view has no travel, and the division would fail.
    if (vertical_ && free.y != 0) p.y += delta.y / free.y;
    set_normalized_position(p);
    // Moves the content at once, so that it does not trail the pointer until late_update.
    place_content();
}

void ScrollRect::on_end_drag(const PointerEventData&) {
    // An overshoot ends in a single step, from 1.2 straight to 1, and the listeners hear of it.
    if (movement_type_ == MovementType::Elastic) set_normalized_position({clamp01(position_.x), clamp01(position_.y)});
}

void ScrollRect::on_scroll(const PointerEventData& data) {
    Vec2 p = position_;
    // A share of the whole travel, not a distance: a scroll_delta of 1 at sensitivity 1 is 0.01,
    // however long the content is.
    if (horizontal_) p.x += data.scroll_delta.x * scroll_sensitivity_ / 100.0f;
    if (vertical_) p.y += data.scroll_delta.y * scroll_sensitivity_ / 100.0f;
    set_normalized_position(p);
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::ScrollRect, "ScrollRect")
