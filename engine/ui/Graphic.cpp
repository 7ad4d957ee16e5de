/*
 * Lists the fields of the drawable widgets by name and registers the concrete ones as components.
 * A derived describe runs Graphic's first, so the shared colour and raycast fields come before its
 * own.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/media/Texture.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine::ui {

void Graphic::describe(Fields& f) {
    f("color", color_);
    f("raycastTarget", raycast_target_);
}

// Searched anew on each call, so the answer follows the object when it moves to another parent.
Canvas* Graphic::canvas() const {
    return game_object() ? game_object()->get_component_in_parent<Canvas>() : nullptr;
}

void Text::describe(Fields& f) {
    Graphic::describe(f);
    f("text", text_);
    f("font", font_);
    f("fontSize", font_size_);
    f("fontStyle", font_style_);
    f("alignment", alignment_);
    f("richText", rich_text_);
    f("horizontalOverflow", horizontal_overflow_);
    f("verticalOverflow", vertical_overflow_);
    f("resizeTextForBestFit", best_fit_);
    f("resizeTextMinSize", min_size_);
    f("resizeTextMaxSize", max_size_);
    f("lineSpacing", line_spacing_);
    f("shadow", shadow_);
}

void Image::describe(Fields& f) {
    Graphic::describe(f);
    f("sprite", sprite_);
    f("type", type_);
    f("fillMethod", fill_method_);
    f("fillOrigin", fill_origin_);
    f("fillClockwise", fill_clockwise_);
    f("fillAmount", fill_amount_);
    f("preserveAspect", preserve_aspect_);
}

// A document may say anything; the widget keeps to its range.
void Image::awake() {
    // describe hands out the field itself, past the setter, so the value goes through the setter
    // once here: 1.7 becomes 1.
    set_fill_amount(fill_amount_);
}

void Image::set_fill_amount(float a) {
    // The comparison follows the clamp, so setting 1.5 on a full image counts as no change.
    change(fill_amount_, clamp01(a));
}

// The texture is not among the fields; it comes through set_texture.
void RawImage::describe(Fields& f) {
    Graphic::describe(f);
    f("uvRect", uv_rect_);
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::Text, "Text")
ENGINE_COMPONENT_NAMED(engine::ui::Image, "Image")
ENGINE_COMPONENT_NAMED(engine::ui::RawImage, "RawImage")
