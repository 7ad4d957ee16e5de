#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class Texture;

// How a surface looks: a shader name, named properties (colours, numbers, textures) and the shader
// keywords switched on. Materials are shared assets: every renderer and field naming one holds the
// same object, so a change shows everywhere it is used (clone() gives a private copy). The main
// colour and texture are the properties "_Color" (white until set) and "_MainTex".
class Material : public Object {
public:
    explicit Material(std::string name = "Material");

    std::string name() const override { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void set_shader(std::string shader) { shader_ = std::move(shader); }

    Color color() const { return get_color("_Color"); }
    void set_color(const Color& c) { set_color("_Color", c); }
    std::shared_ptr<Texture> main_texture() const { return get_texture("_MainTex"); }
    void set_main_texture(std::shared_ptr<Texture> t) { set_texture("_MainTex", std::move(t)); }

    // Properties by name. Reading one that was never set gives zero (transparent black, no texture).
    void set_color(std::string_view property, const Color& c);
    Color get_color(std::string_view property) const;
    void set_float(std::string_view property, float v);
    float get_float(std::string_view property) const;
    void set_int(std::string_view property, int v) { set_float(property, static_cast<float>(v)); }
    int get_int(std::string_view property) const { return static_cast<int>(get_float(property)); }
    void set_texture(std::string_view property, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> get_texture(std::string_view property) const;
    bool has_property(std::string_view property) const;

    void enable_keyword(std::string_view keyword);
    void disable_keyword(std::string_view keyword);
    bool is_keyword_enabled(std::string_view keyword) const;
    const std::vector<std::string>& shader_keywords() const { return keywords_; }

    // A separate material with the same shader, properties and keywords.
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }

private:
    std::string name_;
    std::string shader_ = "Standard";
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::vector<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

namespace materials {
// The material of that name, made on first use (one set per runtime) with the properties that
// assets/materials.json gives it, if any. An empty name gives none.
MaterialPtr get(const std::string& name);
}  // namespace materials

// In documents a material field holds its name: "Wreck", {"material": "Wreck"}, or null for none.
template <>
struct FieldTraits<MaterialPtr> {
    static Json to_json(const void* value);
    static std::string from_json(void* value, const Json& j);
    static inline const CustomOps ops{&to_json, &from_json, "Material"};
    static FieldRef make(MaterialPtr& v) { return FieldRef{FieldRef::Kind::Custom, &v, 0, &ops}; }
};

}  // namespace engine
