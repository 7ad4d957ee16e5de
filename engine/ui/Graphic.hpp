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
    void set_color(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void set_alpha(float a) { color_.a = a; }
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool r) { raycast_target_ = r; }
    // The nearest canvas on this object or above it (null outside a canvas).
    Canvas* canvas() const;

private:
    Color color_;
    bool raycast_target_ = true;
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
    void set_text(std::string t) { text_ = std::move(t); }
    const FontPtr& font() const { return font_; }
    void set_font(FontPtr f) { font_ = std::move(f); }
    int font_size() const { return font_size_; }
    void set_font_size(int s) { font_size_ = s; }
    FontStyle font_style() const { return font_style_; }
    void set_font_style(FontStyle s) { font_style_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a) { alignment_ = a; }
    // Markup such as <color=#ff0000> is read as style, not shown.
    bool rich_text() const { return rich_text_; }
    void set_rich_text(bool r) { rich_text_ = r; }

private:
    std::string text_;
    FontPtr font_;
    int font_size_ = 14;
    FontStyle font_style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool rich_text_ = true;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
public:
    void describe(Fields& f) override;
    void awake() override;

    const SpritePtr& sprite() const { return sprite_; }
    void set_sprite(SpritePtr s) { sprite_ = std::move(s); }
    ImageType type() const { return type_; }
    void set_type(ImageType t) { type_ = t; }
    FillMethod fill_method() const { return fill_method_; }
    void set_fill_method(FillMethod m) { fill_method_ = m; }
    // Which edge or corner the fill starts from (0..3, by fill method).
    int fill_origin() const { return fill_origin_; }
    void set_fill_origin(int o) { fill_origin_ = o; }
    bool fill_clockwise() const { return fill_clockwise_; }
    void set_fill_clockwise(bool c) { fill_clockwise_ = c; }
    // Share of a filled image that is shown, 0..1.
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float a);  // clamped to 0..1
    bool preserve_aspect() const { return preserve_aspect_; }
    void set_preserve_aspect(bool p) { preserve_aspect_ = p; }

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
    void set_texture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    // The part of the texture shown: x, y, width, height in 0..1 texture space.
    const Vec4& uv_rect() const { return uv_rect_; }
    void set_uv_rect(const Vec4& r) { uv_rect_ = r; }

private:
    std::shared_ptr<Texture> texture_;
    Vec4 uv_rect_{0, 0, 1, 1};
};

}  // namespace engine::ui
