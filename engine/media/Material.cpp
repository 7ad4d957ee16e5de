#include "engine/media/Material.hpp"

#include <algorithm>

#include "engine/core/Statics.hpp"
#include "engine/media/Texture.hpp"

namespace engine {
namespace {
Static<std::map<std::string, MaterialPtr, std::less<>>> g_materials;

template <class Map>
auto value_or(const Map& m, std::string_view key, typename Map::mapped_type fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second;
}
}  // namespace

Material::Material(std::string name) : name_(std::move(name)) {
    colors_.emplace("_Color", Color{});
}

void Material::set_color(std::string_view p, const Color& c) {
    colors_.insert_or_assign(std::string(p), c);
}
Color Material::get_color(std::string_view p) const {
    return value_or(colors_, p, Color{0, 0, 0, 0});
}
void Material::set_float(std::string_view p, float v) {
    floats_.insert_or_assign(std::string(p), v);
}
float Material::get_float(std::string_view p) const {
    return value_or(floats_, p, 0.0f);
}
void Material::set_texture(std::string_view p, std::shared_ptr<Texture> t) {
    textures_.insert_or_assign(std::string(p), std::move(t));
}
std::shared_ptr<Texture> Material::get_texture(std::string_view p) const {
    return value_or(textures_, p, nullptr);
}

bool Material::has_property(std::string_view p) const {
    return colors_.find(p) != colors_.end() || floats_.find(p) != floats_.end() ||
           textures_.find(p) != textures_.end();
}

void Material::enable_keyword(std::string_view k) {
    if (!is_keyword_enabled(k)) keywords_.emplace_back(k);
}
void Material::disable_keyword(std::string_view k) {
    std::erase(keywords_, k);
}
bool Material::is_keyword_enabled(std::string_view k) const {
    return std::find(keywords_.begin(), keywords_.end(), k) != keywords_.end();
}

MaterialPtr materials::get(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& table = g_materials.get();
    if (auto it = table.find(name); it != table.end()) return it->second;
    auto m = std::make_shared<Material>(name);
    table.emplace(name, m);
    return m;
}

Json FieldTraits<MaterialPtr>::to_json(const void* value) {
    const auto& m = *static_cast<const MaterialPtr*>(value);
    return m ? Json(m->name()) : Json(nullptr);
}

std::string FieldTraits<MaterialPtr>::from_json(void* value, const Json& j) {
    auto& out = *static_cast<MaterialPtr*>(value);
    if (j.is_null()) {
        out = nullptr;
        return {};
    }
    const Json* name = &j;
    if (j.is_object()) name = j.size() == 1 && j.contains("material") ? &j["material"] : nullptr;
    if (!name || !name->is_string()) return "expected a material name or {\"material\": name}";
    out = materials::get(name->get<std::string>());
    return {};
}

}  // namespace engine
