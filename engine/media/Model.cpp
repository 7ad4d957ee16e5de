/*
 * Reads composite models from JSON, merges their parts into ready-made meshes and works out how
 * far a moving part has turned at a pose. models::get looks the name up in the shared table and,
 * on a miss, reads the asset file and hands its text to parse, which walks the parts once and
 * fills the lists and meshes as it goes. The readers below parse report bad data by throwing
 * ModelError, which parse turns into a null result and a message. Finished models are shared as
 * const, and angle and matrix keep nothing between calls.
 */
#include "engine/media/Model.hpp"

#include <algorithm>
#include <map>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Statics.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Paths.hpp"

namespace engine {

// Read the product from right to left: the mesh is shifted by offset, scaled, turned by its
// motion, turned by rotation and put at position. The offset is scaled along with the mesh, so
// offset y -0.5 with scale y 0.8 hangs it 0.4 below the pivot. The motion turns about the part's
// own axes and leaves the pivot where it is.
Mat4 ModelPart::matrix(float angle) const {
    Mat4 m = glm::translate(Mat4(1), position) * glm::mat4_cast(euler(rotation));
    if (angle != 0) {
        Vec3 axis = motion == PartMotion::Rotor ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        m = m * glm::rotate(Mat4(1), angle * deg2rad, axis);
    }
    return m * glm::scale(Mat4(1), scale) * glm::translate(Mat4(1), offset);
}

float ModelPart::angle(const ModelPose& pose, float wheel_radius) const {
    // A walk cycle takes 2.4 m.
    constexpr float kStrideDegreesPerMetre = 150;
    switch (motion) {
        case PartMotion::Wheel:
            // Distance over radius is the turn in radians: 1 m on a 0.35 m wheel is 2.86, about
            // 164 degrees. The floor of 0.01 avoids a division by zero, and fmod keeps the sign,
            // so going backwards turns the wheel back.
            return std::fmod(pose.travelled / std::max(wheel_radius, 0.01f) * rad2deg, 360.0f);
        case PartMotion::Rotor:
            // The remainder is taken in double and only then narrowed; as a float, the degrees of
            // a long session would lose their fine steps.
            return static_cast<float>(std::fmod(pose.time * speed, 360.0));
        case PartMotion::Limb: {
            // At phase 0, 0.6 m walked is 90 degrees of stride and so the full swing.
            float swing = speed * std::sin((pose.walked * kStrideDegreesPerMetre + phase) * deg2rad);
            // At 1 the pose's reach replaces the walking swing entirely; at 0.5 the limb is
            // halfway between the two.
            return glm::mix(swing, reach, clamp01(pose.reach));
        }
        case PartMotion::None: break;
    }
    return 0;
}

// Takes the larger scale across the axle as the diameter: [0.3, 0.7, 0.7] gives 0.35. A model
// without wheels gets 0.5.
float Model::wheel_radius() const {
    for (const ModelPart& p : parts)
        if (p.motion == PartMotion::Wheel) return 0.5f * std::max(p.scale.y, p.scale.z);
    return 0.5f;
}

namespace {

using Doc = nlohmann::json;

struct ModelError {
    std::string text;
};

// An absent key gives the fallback, but a present one of the wrong shape refuses the model. The
// contains check must come first, because indexing a const object with a missing key is undefined
// in nlohmann json.
Vec3 read_vec3(const Doc& part, const char* key, Vec3 fallback, const std::string& where) {
    if (!part.contains(key)) return fallback;
    const Doc& v = part[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw ModelError{where + ": \"" + key + "\" must be three numbers"};
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

float read_number(const Doc& part, const char* key, float fallback, const std::string& where) {
    if (!part.contains(key)) return fallback;
    if (!part[key].is_number()) throw ModelError{where + ": \"" + key + "\" must be a number"};
    return part[key].get<float>();
}

// Only the mesh is required. A name or paint flag of the wrong type is ignored as if absent, while
// a bad number, vector or motion throws.
ModelPart read_part(const Doc& j, int index) {
    std::string where = "part " + std::to_string(index);
    if (!j.is_object()) throw ModelError{where + ": expected an object"};
    ModelPart p;
    if (j.contains("name") && j["name"].is_string()) p.name = j["name"].get<std::string>();
    if (!p.name.empty()) where = "part " + p.name;
    if (!j.contains("mesh") || !j["mesh"].is_string()) throw ModelError{where + ": needs a \"mesh\" name"};
    p.mesh = j["mesh"].get<std::string>();
    p.position = read_vec3(j, "position", Vec3(0), where);
    p.rotation = read_vec3(j, "rotation", Vec3(0), where);
    p.scale = read_vec3(j, "scale", Vec3(1), where);
    p.offset = read_vec3(j, "offset", Vec3(0), where);
    Vec3 c = read_vec3(j, "color", Vec3(1), where);
    bool paint = j.contains("paint") && j["paint"].is_boolean() && j["paint"].get<bool>();
    p.color = Vec4(c, paint ? 1.0f : 0.0f);
    p.glow = read_number(j, "glow", 0, where);
    p.speed = read_number(j, "speed", 0, where);
    p.phase = read_number(j, "phase", 0, where);
    p.reach = read_number(j, "reach", 0, where);
    if (j.contains("motion")) {
        static const std::map<std::string, PartMotion> kinds{
            {"none", PartMotion::None}, {"wheel", PartMotion::Wheel}, {"rotor", PartMotion::Rotor}, {"limb", PartMotion::Limb}};
        auto it = j["motion"].is_string() ? kinds.find(j["motion"].get<std::string>()) : kinds.end();
        if (it == kinds.end()) throw ModelError{where + ": \"motion\" must be none, wheel, rotor or limb"};
        p.motion = it->second;
    }
    return p;
}

// Keyed by model name. A null entry means the name was tried without success, or is being read
// right now.
Static<std::map<std::string, ModelPtr, std::less<>>> g_models;

}  // namespace

ModelPtr models::parse(const std::string& name, const std::string& text, std::string* error) {
    // The last argument switches parse exceptions off, so broken text comes back as a discarded
    // value and is reported like other errors.
    Doc doc = Doc::parse(text, nullptr, false);
    try {
        if (doc.is_discarded()) throw ModelError{"not valid JSON"};
        if (!doc.is_object() || !doc.contains("parts") || !doc["parts"].is_array() || doc["parts"].empty())
            throw ModelError{"a model needs a non-empty \"parts\" array"};
        auto model = std::make_shared<Model>();
        model->name = name;
        Mesh all, fixed, far;
        int index = 0;
        for (const Doc& j : doc["parts"]) {
            ModelPart p = read_part(j, index);
            if (p.mesh == name) throw ModelError{"part " + p.name + ": a model cannot be made of itself"};
            MeshPtr mesh = meshes::get(p.mesh);
            if (!mesh) throw ModelError{"part " + p.name + ": no mesh named " + p.mesh};
            all.append(*mesh, p.matrix(), p.color, p.glow);
            // Far away a part smaller than this on every side does not show.
            Vec3 size = mesh->bounds.size() * glm::abs(p.scale);
            // Only the scaled box counts, not the rotation: a unit cube scaled to [0.2, 0.1, 0.25]
            // is left out, one scaled to [0.4, 0.01, 0.01] stays.
            if (std::max({size.x, size.y, size.z}) >= 0.3f) far.append(*meshes::get_far(p.mesh), p.matrix(), p.color, p.glow);
            if (p.motion == PartMotion::None) {
                fixed.append(*mesh, p.matrix(), p.color, p.glow);
            } else {
                // Valid as an index into parts because each pass of the loop adds exactly one
                // part.
                model->moving.push_back(index);
            }
            model->parts.push_back(std::move(p));
            ++index;
        }
        all.name = name;
        fixed.name = name;
        far.name = name;
        model->rest_mesh = std::make_shared<const Mesh>(std::move(all));
        // When every part was too small the rest mesh stands in, so far_mesh is set in either
        // case.
        model->far_mesh = far.vertices.empty() ? model->rest_mesh : std::make_shared<const Mesh>(std::move(far));
        if (!fixed.vertices.empty()) model->fixed_mesh = std::make_shared<const Mesh>(std::move(fixed));
        return model;
    } catch (const ModelError& e) {
        if (error) *error = e.text;
        return nullptr;
    }
}

ModelPtr models::get(const std::string& name) {
    auto& table = g_models.get();
    if (auto it = table.find(name); it != table.end()) return it->second;
    // Remembered as missing too, so a bad file is reported once.
    table.emplace(name, nullptr);
    std::string file = paths::asset("models/" + name + ".json");
    auto text = read_file(file);
    if (!text) return nullptr;
    std::string error;
    ModelPtr model = parse(name, *text, &error);
    if (!model) log::warning(file + ": " + error);
    table[name] = model;
    return model;
}

}  // namespace engine
