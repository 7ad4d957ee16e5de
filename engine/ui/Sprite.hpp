#pragma once

#include <memory>
#include <string>

#include "engine/core/Fields.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class Texture;
}

namespace engine::ui {

// An image asset that widgets show. Sprites are shared by name: every field naming "CoinIcon" holds
// the same object. Headless a sprite may have no pixels at all; the window draws its texture when set.
class Sprite : public Object {
public:
    explicit Sprite(std::string name, std::shared_ptr<Texture> texture = nullptr);
    std::string name() const override { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    // Texels kept unstretched at each edge when the sprite is drawn sliced: left, bottom, right, top.
    const Vec4& border() const { return border_; }
    void set_border(const Vec4& b) { border_ = b; }

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Vec4 border_{0, 0, 0, 0};
};

// A typeface asset, shared by name like sprites. Texts are set in the game's one font family
// (FontLibrary); the name is kept for documents.
class Font : public Object {
public:
    explicit Font(std::string name) : name_(std::move(name)) {}
    std::string name() const override { return name_; }

private:
    std::string name_;
};

using SpritePtr = std::shared_ptr<Sprite>;
using FontPtr = std::shared_ptr<Font>;

// The sprite of that name, made on first use (one set per runtime). An empty name gives none.
SpritePtr sprite(const std::string& name);
// The same, giving the sprite a texture (made or changed).
SpritePtr sprite(const std::string& name, std::shared_ptr<Texture> texture);
FontPtr font(const std::string& name);

}  // namespace engine::ui

namespace engine {

// In documents a sprite field holds its name: "CoinIcon", {"sprite": "CoinIcon"}, or null for none.
template <>
struct FieldTraits<ui::SpritePtr> {
    static Json to_json(const void* value);
    static std::string from_json(void* value, const Json& j);
    static inline const CustomOps ops{&to_json, &from_json, "Sprite"};
    static FieldRef make(ui::SpritePtr& v) { return FieldRef{FieldRef::Kind::Custom, &v, 0, &ops}; }
};

// Font fields the same way: "Roboto", {"font": "Roboto"}, or null.
template <>
struct FieldTraits<ui::FontPtr> {
    static Json to_json(const void* value);
    static std::string from_json(void* value, const Json& j);
    static inline const CustomOps ops{&to_json, &from_json, "Font"};
    static FieldRef make(ui::FontPtr& v) { return FieldRef{FieldRef::Kind::Custom, &v, 0, &ops}; }
};

}  // namespace engine
