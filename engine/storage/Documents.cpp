#include "engine/storage/Documents.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Paths.hpp"

namespace engine::documents {
namespace {

struct DocError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string path_of(GameObject* go) {
    std::string p = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->game_object()->name() + "/" + p;
    return p;
}

struct PendingFields {
    Component* component;
    const Json* fields;
    GameObject* object;
    std::string type;
};

class Reader : public RefResolver {
public:
    Reader(std::string file, Scene* scene) : file_(std::move(file)), scene_(scene) {}

    GameObject* read_object(const Json& j, Transform* parent) {
        if (!j.is_object()) fail("?", "", "an object must be a JSON object");
        std::string name = j.value("name", std::string("GameObject"));
        if (!j.contains("name") || !j["name"].is_string()) fail(parent ? path_of(parent->game_object()) + "/?" : "?", "", "an object needs a \"name\" text");
        Runtime& rt = Runtime::current();
        GameObject* go = rt.create_object(name, scene_, parent);
        if (!parent) roots_.push_back(go);
        std::string where = path_of(go);
        static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) fail(where, "", "unknown member \"" + it.key() + "\"");
        }
        try {
            if (j.contains("tag")) go->set_tag(j.at("tag").get<std::string>());
            if (j.contains("layer")) {
                int layer = j.at("layer").get<int>();
                if (layer < 0 || layer > 31) fail(where, "layer", "must be 0 to 31");
                go->set_layer(layer);
            }
            if (j.contains("active")) go->set_active(j.at("active").get<bool>());
        } catch (const Json::exception&) {
            fail(where, "", "tag must be a text, layer a whole number and active true or false");
        }
        auto vec = [&](const char* key, Vec3 fallback) {
            if (!j.contains(key)) return fallback;
            Vec3 v;
            if (auto e = read_field(field_ref(v), j[key]); !e.empty()) fail(where, key, e);
            return v;
        };
        go->transform()->set_local_position(vec("position", Vec3(0)));
        go->transform()->set_local_rotation(euler(vec("rotation", Vec3(0))));
        go->transform()->set_local_scale(vec("scale", Vec3(1)));
        if (j.contains("components")) {
            const Json& comps = j["components"];
            if (!comps.is_array()) fail(where, "components", "expected an array");
            for (const Json& cj : comps) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    fail(where, "components", "each component needs a \"type\" text");
                std::string type = cj["type"].get<std::string>();
                const registry::TypeInfo* info = registry::find(type);
                if (!info) fail(where, "", "unknown component type \"" + type + "\"");
                for (auto it = cj.begin(); it != cj.end(); ++it)
                    if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                        fail(where, type, "unknown member \"" + it.key() + "\"");
                Component* c = go->add_component(info->create());
                if (cj.contains("enabled")) {
                    if (!cj["enabled"].is_boolean()) fail(where, type + ".enabled", "expected true or false");
                    if (Behaviour* b = c->as_behaviour()) b->set_enabled(cj["enabled"].get<bool>());
                }
                if (cj.contains("fields")) pending_.push_back({c, &cj["fields"], go, type});
            }
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) fail(where, "children", "expected an array");
            for (const Json& child : j["children"]) read_object(child, go->transform());
        }
        return go;
    }

    void read_pending_fields() {
        for (auto& p : pending_) {
            auto e = read_fields(list_fields(*p.component), *p.fields, this, true);
            if (!e.empty()) fail(path_of(p.object), p.type, e.substr(e[0] == '.' ? 1 : 0));
        }
    }

    Object* resolve(const Json& j, std::string& error) override {
        if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
            std::string path = j["ref"].get<std::string>();
            auto slash = path.find('/');
            std::string root = path.substr(0, slash);
            for (GameObject* r : roots_) {
                if (r->name() != root) continue;
                if (slash == std::string::npos) return r;
                if (Transform* t = r->transform()->find(path.substr(slash + 1))) return t->game_object();
            }
            error = "no object \"" + path + "\" in this document";
            return nullptr;
        }
        if (j.is_object() && j.contains("template") && j["template"].is_string()) {
            std::string name = j["template"].get<std::string>();
            if (GameObject* t = templates::get(name)) return t;
            error = "no template \"" + name + "\"";
            return nullptr;
        }
        error = "a reference must be null, {\"ref\": \"Path/To/Object\"} or {\"template\": \"Name\"}";
        return nullptr;
    }

    [[noreturn]] void fail(const std::string& object, const std::string& field, const std::string& what) {
        std::string msg = file_ + ": object '" + object + "'";
        if (!field.empty()) msg += ", field '" + field + "'";
        throw DocError(msg + ": " + what);
    }

    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    std::string file_;
    Scene* scene_;
    std::vector<GameObject*> roots_;
    std::vector<PendingFields> pending_;
};

bool read_text(const std::string& file, std::string& text, std::string* error) {
    auto bytes = read_file(file);
    if (!bytes) {
        if (error) *error = file + ": cannot be read";
        return false;
    }
    text = std::move(*bytes);
    return true;
}

void drop(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) Runtime::current().destroy_immediate(r);
}

}  // namespace

bool load_scene_text(const std::string& text, const std::string& file, Scene& scene, std::string* error) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = file + ": not valid JSON";
        return false;
    }
    Reader reader(file, &scene);
    try {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw DocError(file + ": a scene document needs an \"objects\" array");
        for (const Json& o : doc["objects"]) reader.read_object(o, nullptr);
        reader.read_pending_fields();
    } catch (const DocError& e) {
        drop(reader.roots());
        if (error) *error = e.what();
        return false;
    }
    return true;
}

bool load_scene(const std::string& file, Scene& scene, std::string* error) {
    std::string text;
    if (!read_text(file, text, error)) return false;
    return load_scene_text(text, file, scene, error);
}

GameObject* load_template(const std::string& file, const std::string& name, std::string* error) {
    std::string text;
    if (!read_text(file, text, error)) return nullptr;
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = file + ": not valid JSON";
        return nullptr;
    }
    Reader reader(file, nullptr);
    Runtime& rt = Runtime::current();
    rt.begin_building();
    try {
        GameObject* root = reader.read_object(doc, nullptr);
        reader.read_pending_fields();
        rt.end_building();
        root->set_name(name);
        return root;
    } catch (const DocError& e) {
        rt.end_building();
        drop(reader.roots());
        if (error) *error = e.what();
        return nullptr;
    }
}

std::vector<std::string> read_build_list() {
    std::string file = paths::asset("scenes/build.json");
    std::string text;
    std::vector<std::string> out;
    if (!read_text(file, text, nullptr)) return out;
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        log::error(file + ": expected {\"scenes\": [names]}");
        return out;
    }
    for (const Json& n : doc["scenes"])
        if (n.is_string()) out.push_back(n.get<std::string>());
    return out;
}

namespace {
// The storage layer is where documents come from; it tells the core so at start-up.
[[maybe_unused]] const bool installed = [] {
    SceneManager::set_document_source([](const std::string& name, Scene& scene, std::string* error) {
        return load_scene(paths::asset("scenes/" + name + ".json"), scene, error);
    });
    SceneManager::set_build_list_source([] { return read_build_list(); });
    templates::set_document_source([](const std::string& name, std::string* error) {
        return load_template(paths::asset("templates/" + name + ".json"), name, error);
    });
    return true;
}();
}  // namespace

}  // namespace engine::documents
