#pragma once

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::ui {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between a minimum and a maximum, optionally whole numbers only. Setting a value clamps (and
// rounds) it; listeners hear only real changes.
// Pressed or dragged, it takes the value under the pointer along its fill area (the fill rectangle's
// parent, else the slider itself). The fill and the handle follow the value.
class Slider : public Selectable, public DragHandler {
public:
    void describe(Fields& f) override;
    void awake() override;
    void on_pointer_down(const PointerEventData& data) override;
    void on_drag(const PointerEventData& data) override;
    RectTransform* fill_rect() const { return fill_rect_.get(); }
    void set_fill_rect(RectTransform* r) {
        fill_rect_ = r;
        update_visuals();
    }
    RectTransform* handle_rect() const { return handle_rect_.get(); }
    void set_handle_rect(RectTransform* r) {
        handle_rect_ = r;
        update_visuals();
    }

    float value() const { return value_; }
    void set_value(float v) { set(v, true); }
    void set_value_without_notify(float v) { set(v, false); }
    float normalized_value() const;
    void set_normalized_value(float t);
    float min_value() const { return min_value_; }
    void set_min_value(float v);
    float max_value() const { return max_value_; }
    void set_max_value(float v);
    bool whole_numbers() const { return whole_numbers_; }
    void set_whole_numbers(bool w);
    SliderDirection direction() const { return direction_; }
    void set_direction(SliderDirection d) { direction_ = d; }

    UiEvent<float> on_value_changed;

private:
    void set(float v, bool notify);
    void update_visuals();
    void set_from_pointer(const Vec2& screen_position);
    Ref<RectTransform> fill_rect_;
    Ref<RectTransform> handle_rect_;
    float clamped(float v) const;

    float min_value_ = 0;
    float max_value_ = 1;
    bool whole_numbers_ = false;
    float value_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
};

}  // namespace engine::ui
