#include "engine/ui/ScrollRect.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/RectTransform.hpp"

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
}

void ScrollRect::set_normalized_position(const Vec2& p) {
    Vec2 np = p;
    if (movement_type_ == MovementType::Clamped) np = {clamp01(p.x), clamp01(p.y)};
    if (np == position_) return;
    position_ = np;
    on_value_changed.invoke(position_);
}

void ScrollRect::on_scroll(const PointerEventData& data) {
    Vec2 p = position_;
    if (horizontal_) p.x += data.scroll_delta.x * scroll_sensitivity_ / 100.0f;
    if (vertical_) p.y += data.scroll_delta.y * scroll_sensitivity_ / 100.0f;
    set_normalized_position(p);
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::ScrollRect, "ScrollRect")
