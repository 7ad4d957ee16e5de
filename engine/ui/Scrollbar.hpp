#pragma once

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::ui {

enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A bar with a handle that stands for a position 0..1 and covers `size` (0..1) of its sliding area (the
// handle rectangle's parent). A scroll view that names it as its scrollbar keeps the two together: the
// bar's value is the view's normalised position on that axis, read or written from either side.
// With number_of_steps above 1 the value keeps to that many evenly spaced steps. Setting a value
// clamps it; listeners hear only real changes.
// Dragging the handle moves it with the pointer; a press on the bar beside the handle moves it a page
// (its size) towards the pointer.
class Scrollbar : public Selectable, public BeginDragHandler, public DragHandler {
public:
    void describe(Fields& f) override;
    void awake() override;
    void on_pointer_down(const PointerEventData& data) override;
    void on_begin_drag(const PointerEventData& data) override;
    void on_drag(const PointerEventData& data) override;

    float value() const { return value_; }
    void set_value(float v) { set(v, true); }
    void set_value_without_notify(float v) { set(v, false); }
    float size() const { return size_; }
    void set_size(float s);
    int number_of_steps() const { return number_of_steps_; }
    void set_number_of_steps(int n);
    ScrollbarDirection direction() const { return direction_; }
    void set_direction(ScrollbarDirection d);
    RectTransform* handle_rect() const { return handle_rect_.get(); }
    void set_handle_rect(RectTransform* r) {
        handle_rect_ = r;
        update_visuals();
    }

    UiEvent<float> on_value_changed;

private:
    void set(float v, bool notify);
    float stepped(float v) const;
    void update_visuals();
    bool axis_vertical() const;
    bool reversed() const;
    // Where the pointer is along the sliding area, 0..1 from the value's 0 end; false without an area.
    bool along(const Vec2& screen_point, float& t, float& area_pixels) const;

    Ref<RectTransform> handle_rect_;
    ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
    float value_ = 0;
    float size_ = 0.2f;
    int number_of_steps_ = 0;
    float grab_ = 0;  // where along the handle (0..1 of its length) a drag took hold of it
};

}  // namespace engine::ui
