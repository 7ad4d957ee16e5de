#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.hpp"

namespace engine::ui {

void Slider::describe(Fields& f) {
    Selectable::describe(f);
    f("minValue", min_value_);
    f("maxValue", max_value_);
    f("wholeNumbers", whole_numbers_);
    f("value", value_);
    f("direction", direction_);
    f("onValueChanged", on_value_changed);
}

// A document may give a value outside the range; the widget keeps to it without telling anyone.
void Slider::awake() {
    value_ = clamped(value_);
}

float Slider::clamped(float v) const {
    float lo = std::min(min_value_, max_value_), hi = std::max(min_value_, max_value_);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return whole_numbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    float nv = clamped(v);
    if (nv == value_) return;
    value_ = nv;
    if (notify) on_value_changed.invoke(value_);
}

float Slider::normalized_value() const {
    if (min_value_ == max_value_) return 0;
    return clamp01((value_ - min_value_) / (max_value_ - min_value_));
}

void Slider::set_normalized_value(float t) {
    set_value(lerp(min_value_, max_value_, clamp01(t)));
}

void Slider::set_min_value(float v) {
    min_value_ = v;
    set_value(value_);
}

void Slider::set_max_value(float v) {
    max_value_ = v;
    set_value(value_);
}

void Slider::set_whole_numbers(bool w) {
    whole_numbers_ = w;
    set_value(value_);
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::Slider, "Slider")
