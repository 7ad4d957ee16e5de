/*
 * Hands out sprites and fonts by name from two tables, making an entry when a name is first asked
 * for, so that equal names share one object. The field traits at the end store such an asset in
 * JSON as its name alone and look it up again on reading, so a document can name a sprite before
 * its texture is set.
 */
#include "engine/ui/Sprite.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Statics.hpp"
#include "engine/media/Texture.hpp"

namespace engine::ui {
namespace {

// The tables hold a shared pointer to each entry, so an asset lives on when no widget uses it.
struct Assets {
    std::map<std::string, SpritePtr, std::less<>> sprites;
    std::map<std::string, FontPtr, std::less<>> fonts;
};
Static<Assets> g_assets;

template <class Ptr>
Ptr named(std::map<std::string, Ptr, std::less<>>& table, const std::string& name) {
    // An empty name means no asset: it gives null and makes no entry.
    if (name.empty()) return nullptr;
    if (auto it = table.find(name); it != table.end()) return it->second;
    auto p = std::make_shared<typename Ptr::element_type>(name);
    table.emplace(name, p);
    return p;
}

// Reads "Name" or {"<key>": "Name"} or null into a named-asset field.
template <class Ptr, class Make>
std::string read_named(Ptr& out, const Json& j, const char* key, Make make) {
    if (j.is_null()) {
        out = nullptr;
        return {};
    }
    const Json* name = &j;
    if (j.is_object()) {
        auto it = j.find(key);
        // The object form must hold the expected key and nothing else; an extra key is an error,
        // not ignored.
        if (it == j.end() || j.size() != 1)
            name = nullptr;
        else
            name = &*it;
    }
    // An error returns its message and leaves the field as it was; an empty string means success.
    if (!name || !name->is_string())
        return std::string("expected a ") + key + " name or {\"" + key + "\": name}";
    out = make(name->get<std::string>());
    return {};
}

}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture)
    : name_(std::move(name)), texture_(std::move(texture)) {}

SpritePtr sprite(const std::string& name) {
    return named(g_assets->sprites, name);
}

SpritePtr sprite(const std::string& name, std::shared_ptr<Texture> texture) {
    SpritePtr s = sprite(name);
    // Changes the shared object, so everyone who already holds this sprite gets the new texture.
    // An empty name has no sprite to change.
    if (s) s->set_texture(std::move(texture));
    return s;
}

FontPtr font(const std::string& name) {
    return named(g_assets->fonts, name);
}

}  // namespace engine::ui

namespace engine {

Json FieldTraits<ui::SpritePtr>::to_json(const void* value) {
    // The caller must pass a pointer to a SpritePtr, as the cast is unchecked. A null sprite is
    // written as JSON null, which read_named turns back into null.
    const auto& s = *static_cast<const ui::SpritePtr*>(value);
    return s ? Json(s->name()) : Json(nullptr);
}

std::string FieldTraits<ui::SpritePtr>::from_json(void* value, const Json& j) {
    return ui::read_named(*static_cast<ui::SpritePtr*>(value), j, "sprite",
                          [](const std::string& n) { return ui::sprite(n); });
}

Json FieldTraits<ui::FontPtr>::to_json(const void* value) {
    const auto& f = *static_cast<const ui::FontPtr*>(value);
    return f ? Json(f->name()) : Json(nullptr);
}

std::string FieldTraits<ui::FontPtr>::from_json(void* value, const Json& j) {
    return ui::read_named(*static_cast<ui::FontPtr*>(value), j, "font",
                          [](const std::string& n) { return ui::font(n); });
}

}  // namespace engine
