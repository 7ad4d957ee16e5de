/*
 * Keeps one table of shared materials by name and fills each new entry from a JSON document that
 * is loaded on first need. Lookup by name goes through the table first, so fields loaded with the
 * same name end up holding the same object. The properties live in separate maps for colours,
 * floats and textures, where a write replaces the old value and a read of a missing key falls back
 * to a fixed default.
 */
#include "engine/media/Material.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Statics.hpp"
#include "engine/media/Texture.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Paths.hpp"

namespace engine {
namespace {
// Keys are the names asked for at creation. Renaming a material does not move its entry, so it is
// still found under the old name.
Static<std::map<std::string, MaterialPtr, std::less<>>> g_materials;
Static<std::shared_ptr<Json>> g_material_document;

// assets/materials.json: {"Grass": {"_Color": [0.3, 0.6, 0.2, 1], "_Glossiness": 0.1}, ...}; colours
// are three or four numbers, other numbers are floats. Read once per runtime; a broken file is
// reported and every material starts white.
const Json& material_document() {
    auto& doc = g_material_document.get();
    if (doc) return *doc;
    // The empty object is stored before the file is read, so a missing or broken file leaves it in
    // place and later calls return it without reading or warning again.
    doc = std::make_shared<Json>(Json::object());
    std::string file = paths::asset("materials.json");
    auto text = read_file(file);
    if (!text) return *doc;
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next check
    // catches.
    Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        log::warning(file + ": expected an object of materials by name");
        return *doc;
    }
    *doc = std::move(parsed);
    return *doc;
}

void apply_document(Material& m) {
    const Json& doc = material_document();
    auto it = doc.find(m.name());
    if (it == doc.end() || !it->is_object()) return;
    for (const auto& [key, value] : it->items()) {
        if (value.is_number()) {
            m.set_float(key, value.get<float>());
        } else if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
                   std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); })) {
            m.set_color(key, Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                   value.size() == 4 ? value[3].get<float>() : 1.0f});
        } else {
            log::warning("materials.json: " + m.name() + "." + key + " must be a number or a colour");
        }
    }
}

// Returns a copy, so the fallback may be a temporary. The maps compare with std::less<>, which
// lets a string_view be looked up without building a string.
template <class Map>
auto value_or(const Map& m, std::string_view key, typename Map::mapped_type fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second;
}
}  // namespace

Material::Material(std::string name) : name_(std::move(name)) {
    // Seeding the entry makes has_property("_Color") true from the start and keeps get_color from
    // falling back to transparent black for it.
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
    // A null texture is stored like any other, so has_property then reports true.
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
    // The check keeps each keyword in the list once, in the order of enabling.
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
    apply_document(*m);
    // The table holds its own reference, so the material outlives its last user.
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
    // An object must have "material" as its sole key: {"material": "Wreck", "x": 1} is refused,
    // and the field keeps its old value.
    if (j.is_object()) name = j.size() == 1 && j.contains("material") ? &j["material"] : nullptr;
    if (!name || !name->is_string()) return "expected a material name or {\"material\": name}";
    out = materials::get(name->get<std::string>());
    return {};
}

}  // namespace engine
