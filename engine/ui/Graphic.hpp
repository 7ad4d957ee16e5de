#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {
class Texture;
}

namespace engine::ui {

class Canvas;

// What a widget draws has a colour (with its alpha) and may catch the pointer.
class Graphic : public Behaviour {
public:
    void describe(Fields& f) override;

    const Color& color() const { return color_; }
    void set_color(const Color& c) { change(color_, c); }
    float alpha() const { return color_.a; }
    void set_alpha(float a) { change(color_.a, a); }
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool r) { raycast_target_ = r; }
    // The nearest canvas on this object or above it (null outside a canvas).
    Canvas* canvas() const;
    // The colour a selectable lays over its graphic for its state (pressed, highlighted), multiplied
    // into the drawn colour; the graphic's own colour stays as the game set it.
    const Color& tint() const { return tint_; }
    void set_tint(const Color& c) { change(tint_, c); }

    // Counts the changes of what is drawn, so that an unchanged widget is not built again.
    unsigned revision() const { return revision_; }
    void mark_changed() { ++revision_; }

protected:
    template <class T>
    void change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ++revision_;
    }

private:
    Color color_;
    Color tint_;
    bool raycast_target_ = true;
    unsigned revision_ = 0;
};

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Text : public Graphic {
public:
    void describe(Fields& f) override;

    const std::string& text() const { return text_; }
    void set_text(std::string t) {
        if (t == text_) return;
        text_ = std::move(t);
        mark_changed();
    }
    const FontPtr& font() const { return font_; }
    void set_font(FontPtr f) { change(font_, f); }
    int font_size() const { return font_size_; }
    void set_font_size(int s) { change(font_size_, s); }
    FontStyle font_style() const { return font_style_; }
    void set_font_style(FontStyle s) { change(font_style_, s); }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a) { change(alignment_, a); }
    // Markup such as <color=#ff0000> is read as style, not shown.
    bool rich_text() const { return rich_text_; }
    void set_rich_text(bool r) { change(rich_text_, r); }
    // Wrap at the rectangle's width (else run on); leave out lines below it (else run on).
    bool wrap() const { return horizontal_overflow_ == 0; }
    void set_wrap(bool w) { change(horizontal_overflow_, w ? 0 : 1); }
    bool truncate() const { return vertical_overflow_ == 0; }
    void set_truncate(bool t) { change(vertical_overflow_, t ? 0 : 1); }
    // The largest size from min to max that fits the rectangle, instead of font_size.
    bool best_fit() const { return best_fit_; }
    void set_best_fit(bool b) { change(best_fit_, b); }
    int min_size() const { return min_size_; }
    int max_size() const { return max_size_; }
    void set_best_fit_range(int min_size, int max_size) {
        change(min_size_, min_size);
        change(max_size_, max_size);
    }
    float line_spacing() const { return line_spacing_; }
    void set_line_spacing(float s) { change(line_spacing_, s); }
    // A soft drop shadow under the letters keeps them readable over the world.
    bool shadow() const { return shadow_; }
    void set_shadow(bool s) { change(shadow_, s); }
    // The caret of a focused input field, drawn after the last character.
    bool caret_visible() const { return caret_visible_; }
    void set_caret_visible(bool v) { change(caret_visible_, v); }

private:
    std::string text_;
    FontPtr font_;
    int font_size_ = 14;
    FontStyle font_style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool rich_text_ = true;
    int horizontal_overflow_ = 0;
    int vertical_overflow_ = 0;
    bool best_fit_ = false;
    int min_size_ = 10;
    int max_size_ = 40;
    float line_spacing_ = 1;
    bool shadow_ = true;
    bool caret_visible_ = false;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
public:
    void describe(Fields& f) override;
    void awake() override;

    const SpritePtr& sprite() const { return sprite_; }
    void set_sprite(SpritePtr s) { change(sprite_, s); }
    ImageType type() const { return type_; }
    void set_type(ImageType t) { change(type_, t); }
    FillMethod fill_method() const { return fill_method_; }
    void set_fill_method(FillMethod m) { change(fill_method_, m); }
    // Which edge or corner the fill starts from (0..3, by fill method).
    int fill_origin() const { return fill_origin_; }
    void set_fill_origin(int o) { change(fill_origin_, o); }
    bool fill_clockwise() const { return fill_clockwise_; }
    void set_fill_clockwise(bool c) { change(fill_clockwise_, c); }
    // Share of a filled image that is shown, 0..1.
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float a);  // clamped to 0..1
    bool preserve_aspect() const { return preserve_aspect_; }
    void set_preserve_aspect(bool p) { change(preserve_aspect_, p); }

private:
    SpritePtr sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fill_method_ = FillMethod::Radial360;
    int fill_origin_ = 0;
    bool fill_clockwise_ = true;
    float fill_amount_ = 1;
    bool preserve_aspect_ = false;
};

// Shows a texture that is not a sprite asset (a downloaded image).
class RawImage : public Graphic {
public:
    void describe(Fields& f) override;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> t) { change(texture_, t); }
    // The part of the texture shown: x, y, width, height in 0..1 texture space.
    const Vec4& uv_rect() const { return uv_rect_; }
    void set_uv_rect(const Vec4& r) { change(uv_rect_, r); }

private:
    std::shared_ptr<Texture> texture_;
    Vec4 uv_rect_{0, 0, 1, 1};
};

}  // namespace engine::ui
