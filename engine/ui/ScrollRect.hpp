#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine::ui {

class Scrollbar;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// A scroll view. Its scroll position is normalised 0..1 per axis (0 = left, 0 = bottom); every frame
// the content (a child of the viewport) is moved to show that part of it. A clamped view keeps the
// position within 0..1; an elastic one may be dragged past the ends and springs back when let go.
// Dragging moves the content with the pointer; the wheel moves the position.
// A scrollbar per axis may stand for the position: its value is the position on that axis (clamped to
// 0..1) and its handle's size the share of the content the viewport shows; moving the bar moves the
// view, and the other way round, at once.
class ScrollRect : public Behaviour, public ScrollHandler, public BeginDragHandler, public DragHandler,
                   public EndDragHandler {
public:
    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
    void late_update() override;
    void on_begin_drag(const PointerEventData& data) override;
    void on_drag(const PointerEventData& data) override;
    void on_end_drag(const PointerEventData& data) override;
    // Moves the content to show the scroll position (late_update does it every frame).
    void place_content();

    Vec2 normalized_position() const { return position_; }
    // Listeners hear only real changes.
    void set_normalized_position(const Vec2& p);
    float horizontal_normalized_position() const { return position_.x; }
    void set_horizontal_normalized_position(float x) { set_normalized_position({x, position_.y}); }
    float vertical_normalized_position() const { return position_.y; }
    void set_vertical_normalized_position(float y) { set_normalized_position({position_.x, y}); }

    RectTransform* content() const { return content_.get(); }
    void set_content(RectTransform* c) { content_ = c; }
    RectTransform* viewport() const { return viewport_.get(); }
    void set_viewport(RectTransform* v) { viewport_ = v; }
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool h) { horizontal_ = h; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool v) { vertical_ = v; }
    MovementType movement_type() const { return movement_type_; }
    void set_movement_type(MovementType m) { movement_type_ = m; }
    float scroll_sensitivity() const { return scroll_sensitivity_; }
    void set_scroll_sensitivity(float s) { scroll_sensitivity_ = s; }
    const Vec2& velocity() const { return velocity_; }
    void set_velocity(const Vec2& v) { velocity_ = v; }
    void stop_movement() { velocity_ = {0, 0}; }

    Scrollbar* horizontal_scrollbar() const { return horizontal_scrollbar_.get(); }
    void set_horizontal_scrollbar(Scrollbar* s);
    Scrollbar* vertical_scrollbar() const { return vertical_scrollbar_.get(); }
    void set_vertical_scrollbar(Scrollbar* s);

    // A wheel turn moves the position by scroll_delta x sensitivity / 100 on the axes that scroll.
    void on_scroll(const PointerEventData& data) override;

    UiEvent<Vec2> on_value_changed;

private:
    void listen_to_scrollbars(bool listen);
    // The bars show the position and the share of the content in view.
    void update_scrollbars();

    Vec2 position_{0, 1};
    Ref<Scrollbar> horizontal_scrollbar_;
    Ref<Scrollbar> vertical_scrollbar_;
    // The bars listened to, and the tokens of those listeners.
    Ref<Scrollbar> heard_[2];
    std::uint64_t tokens_[2] = {0, 0};
    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_type_ = MovementType::Elastic;
    float scroll_sensitivity_ = 1;
    Vec2 velocity_{0, 0};
};

}  // namespace engine::ui
