/*
 * Turns scene and template JSON into live game objects and supplies the core with them by name.
 * Text is parsed first, then a Reader makes the object tree with its components, and only when the
 * whole tree stands does a second pass fill in the component fields, so that a reference can point
 * at an object further down the document. A rejection during the read is thrown as DocError,
 * caught in read_guarded, and ends as an error text after the objects made so far are destroyed.
 * Templates can pull in other templates, and a shared chain of the names being read stops loops.
 */
#include "engine/storage/Documents.hpp"

#include <algorithm>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Template.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Paths.hpp"

namespace engine::documents {
namespace {

struct DocError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks from the object up to its root and puts each parent's name in front, giving for example
// "Canvas/Panel/Button".
std::string path_of(GameObject* go) {
    std::string p = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->game_object()->name() + "/" + p;
    return p;
}

// Documents are data from outside: a chain of "children" deeper than this is rejected rather than
// built (every level is a C++ frame while reading, and again when the hierarchy wakes or goes).
constexpr long long kDefaultMaxDepth = 256;
const settings::Integer max_depth_setting("documents.max_depth", kDefaultMaxDepth, 1, 4096,
                                          "deepest nesting of \"children\" a scene or template document may have");

// The templates being read, outermost first, so that a template reaching itself is told apart from
// one that is merely used twice.
std::vector<std::string>& templates_being_read() {
    // One list for the nested Readers, since each load_template makes a Reader of its own.
    static std::vector<std::string> chain;
    return chain;
}

// A component's fields, kept for the second pass. The fields pointer refers into the parsed
// document, which must outlive the Reader and stay unchanged until read_pending_fields has run.
struct PendingFields {
    Component* component;
    const Json* fields;
    GameObject* object;
    std::string type;
};

class Reader : public RefResolver {
public:
    Reader(std::string file, Scene* scene) : file_(std::move(file)), scene_(scene) {
        max_depth_ = max_depth_setting.get();
    }

    // Recursion is kept to this small frame (the members are read in a function of their own), so the
    // deepest nesting the setting allows fits on the stack in every build.
    GameObject* read_object(const Json& j, Transform* parent) {
        GameObject* go = read_members(j, parent);
        // read_members has already checked that children is an array. The name pushed there stays
        // on the chain until the children are done, so their messages show the full path; it is
        // not popped when an error is thrown, as the Reader reads nothing more after that.
        if (auto children = j.find("children"); children != j.end())
            for (const Json& child : *children) read_object(child, go->transform());
        chain_.pop_back();
        return go;
    }

    // Everything of one object but its children, which read_object reads; pushes its name on the chain.
    [[gnu::noinline]] GameObject* read_members(const Json& j, Transform* parent) {
        // The names on the way down are kept as a stack; the path text is made only for a message.
        if (!j.is_object()) fail_at("?", "", "an object must be a JSON object");
        const auto name = j.find("name");
        if (name == j.end()) fail_at("?", "", "an object needs a \"name\" text");
        if (!name->is_string()) fail_at("?", "name", "expected a text");
        // The object's own name is not on the chain yet, so the message names its parent. With the
        // default 256, an object with 255 ancestors is accepted and one with 256 is refused before
        // it is created.
        if (static_cast<long long>(chain_.size()) >= max_depth_)
            fail_here("children",
                      "objects nest deeper than " + std::to_string(max_depth_) + " levels (setting documents.max_depth)");
        Runtime& rt = Runtime::current();
        GameObject* go = rt.create_object(name->get_ref<const std::string&>(), scene_, parent);
        // Only top-level objects are roots. Recording the object before its members are checked
        // lets drop find it if one of the checks below throws.
        if (!parent) roots_.push_back(go);
        chain_.push_back(name->get<std::string>());
        static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) fail_here("", "unknown member \"" + it.key() + "\"");
        }
        if (auto tag = j.find("tag"); tag != j.end()) {
            if (!tag->is_string()) fail_here("tag", "expected a text");
            go->set_tag(tag->get<std::string>());
        }
        if (auto layer = j.find("layer"); layer != j.end()) {
            // The range is tested on the 64-bit value before it is narrowed to int. A number
            // written as 3.0 is refused too, because the JSON library stores it as a float.
            if (!layer->is_number_integer() || layer->get<long long>() < 0 || layer->get<long long>() > 31)
                fail_here("layer", "must be a whole number from 0 to 31");
            go->set_layer(layer->get<int>());
        }
        if (auto active = j.find("active"); active != j.end()) {
            if (!active->is_boolean()) fail_here("active", "expected true or false");
            go->set_active(active->get<bool>());
        }
        // An absent member gives the fallback, so an object that names none of the three sits at
        // local position 0, unrotated, with scale 1.
        auto vec = [&](const char* key, Vec3 fallback) {
            if (!j.contains(key)) return fallback;
            Vec3 v;
            if (auto e = read_field(field_ref(v), j[key]); !e.empty()) fail_here(key, e);
            return v;
        };
        go->transform()->set_local_position(vec("position", Vec3(0)));
        go->transform()->set_local_rotation(euler(vec("rotation", Vec3(0))));
        go->transform()->set_local_scale(vec("scale", Vec3(1)));
        if (j.contains("components")) {
            const Json& comps = j["components"];
            if (!comps.is_array()) fail_here("components", "expected an array");
            for (const Json& cj : comps) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    fail_here("components", "each component needs a \"type\" text");
                std::string type = cj["type"].get<std::string>();
                const registry::TypeInfo* info = registry::find(type);
                if (!info) fail_here("", "unknown component type \"" + type + "\"");
                for (auto it = cj.begin(); it != cj.end(); ++it)
                    if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                        fail_here(type, "unknown member \"" + it.key() + "\"");
                Component* c = go->add_component(info->create());
                if (cj.contains("enabled")) {
                    if (!cj["enabled"].is_boolean()) fail_here(type + ".enabled", "expected true or false");
                    // The value is type-checked for every component but is applied only to a
                    // Behaviour; on other components it has no effect.
                    if (Behaviour* b = c->as_behaviour()) b->set_enabled(cj["enabled"].get<bool>());
                }
                if (cj.contains("fields")) pending_.push_back({c, &cj["fields"], go, type});
            }
        }
        if (j.contains("children") && !j["children"].is_array()) fail_here("children", "expected an array");
        return go;
    }

    void read_pending_fields() {
        for (auto& p : pending_) {
            auto e = read_fields(list_fields(*p.component), *p.fields, this, true);
            // The component type is given as the field, so a dot at the start of the text from
            // read_fields is cut off: ".speed" becomes "speed".
            if (!e.empty()) fail(path_of(p.object), p.type, e.substr(e[0] == '.' ? 1 : 0));
        }
    }

    Object* resolve(const Json& j, std::string& error) override {
        if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
            std::string path = j["ref"].get<std::string>();
            auto slash = path.find('/');
            std::string root = path.substr(0, slash);
            // Names need not be unique: a root of the right name that lacks the rest of the path
            // is passed over and the next one is tried, and the first full match wins. For
            // "Canvas/Panel/Button" the root is "Canvas" and find gets "Panel/Button".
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
            const auto& chain = templates_being_read();
            if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
                std::string loop;
                // With the chain X, A, B and a reference to A, the text becomes "A -> B -> A"; X
                // is left out because the loop starts at A's own entry.
                for (auto it = std::find(chain.begin(), chain.end(), name); it != chain.end(); ++it) loop += *it + " -> ";
                error = "the template \"" + name + "\" refers to itself (" + loop + name + ")";
                return nullptr;
            }
            // Getting a template here can come back through load_template with a new Reader, which
            // is why the loop test has to come first: without it, templates that refer to each
            // other could recurse without end.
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
    // At the object being read.
    [[noreturn]] void fail_here(const std::string& field, const std::string& what) { fail(chain_path(), field, what); }
    // At an object below the one being read (named "?" when its name is not known yet).
    [[noreturn]] void fail_at(const std::string& child, const std::string& field, const std::string& what) {
        // Before any object is on the chain this gives just the child, such as "?"; below "A/B" it
        // gives "A/B/?".
        fail(chain_.empty() ? child : chain_path() + "/" + child, field, what);
    }

    const std::vector<GameObject*>& roots() const { return roots_; }
    const std::string& file() const { return file_; }

private:
    std::string chain_path() const {
        std::string p;
        for (const std::string& n : chain_) p += (p.empty() ? "" : "/") + n;
        return p;
    }

    std::string file_;
    Scene* scene_;
    long long max_depth_ = kDefaultMaxDepth;
    std::vector<std::string> chain_;
    std::vector<GameObject*> roots_;
    std::vector<PendingFields> pending_;
};

bool read_text(const std::string& file, std::string& text, std::string* error) {
    std::string why;
    auto bytes = read_file(file, &why);
    if (!bytes) {
        if (error) *error = file + ": " + (why.empty() ? std::string("cannot be read") : why);
        return false;
    }
    text = std::move(*bytes);
    return true;
}

void drop(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) Runtime::current().destroy_immediate(r);
}

// Runs a read; a rejection (or a value the JSON library refuses to convert) drops what was made and
// becomes the error text, naming the file.
template <class Read>
bool read_guarded(Reader& reader, std::string* error, Read read) {
    try {
        read();
        return true;
    } catch (const DocError& e) {
        if (error) *error = e.what();
    } catch (const Json::exception& e) {
        if (error) *error = reader.file() + ": " + e.what();
    }
    // A failed read may have got as far as several roots. They go before the caller sees false, so
    // a rejected document leaves no half-built objects behind.
    drop(reader.roots());
    return false;
}

// Objects made while a template is read stay asleep, however the reading ends.
class BuildingGuard {
public:
    BuildingGuard() : rt_(Runtime::current()) { rt_.begin_building(); }
    ~BuildingGuard() { rt_.end_building(); }
    BuildingGuard(const BuildingGuard&) = delete;
    BuildingGuard& operator=(const BuildingGuard&) = delete;

private:
    Runtime& rt_;
};

class TemplateChainEntry {
public:
    // The destructor takes the name off on every way out of load_template, including a failed
    // read; a name left behind would make a later use of the template look like a loop.
    explicit TemplateChainEntry(const std::string& name) { templates_being_read().push_back(name); }
    ~TemplateChainEntry() { templates_being_read().pop_back(); }
    TemplateChainEntry(const TemplateChainEntry&) = delete;
    TemplateChainEntry& operator=(const TemplateChainEntry&) = delete;
};

// Template names become file names under templates/: they may name sub-folders, never leave it.
bool is_template_name(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // Each pass looks at one part between slashes. "ui/button" passes as "ui" and "button", while
    // "ui//button" and "ui/" fail on an empty part and "ui/../x" fails on the dots.
    for (;;) {
        const size_t end = name.find('/', start);
        const std::string_view part(name.data() + start, (end == std::string::npos ? name.size() : end) - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

}  // namespace

bool load_scene_text(const std::string& text, const std::string& file, Scene& scene, std::string* error) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = file + ": not valid JSON";
        return false;
    }
    Reader reader(file, &scene);
    return read_guarded(reader, error, [&] {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw DocError(file + ": a scene document needs an \"objects\" array");
        for (const Json& o : doc["objects"]) reader.read_object(o, nullptr);
        reader.read_pending_fields();
    });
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
    // Both guards last until the function returns, so they also cover the second pass and the
    // destruction of the objects when the read fails.
    BuildingGuard building;
    TemplateChainEntry reading(name);
    GameObject* root = nullptr;
    if (!read_guarded(reader, error, [&] {
            root = reader.read_object(doc, nullptr);
            reader.read_pending_fields();
        }))
        return nullptr;
    // Renamed only after the fields are read, because references inside the document are looked up
    // by the root name written in it.
    root->set_name(name);
    return root;
}

std::vector<std::string> read_build_list() {
    std::string file = paths::asset("scenes/build.json");
    std::string text;
    std::vector<std::string> out;
    // A file that cannot be read gives an empty list and its reason is discarded here, while a
    // malformed one is logged below.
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
    // The name becomes a file under the assets, so "Menu" is read from scenes/Menu.json. The
    // setters run while this constant is initialised, which is its sole purpose; its value is not
    // read.
    SceneManager::set_document_source([](const std::string& name, Scene& scene, std::string* error) {
        return load_scene(paths::asset("scenes/" + name + ".json"), scene, error);
    });
    SceneManager::set_build_list_source([] { return read_build_list(); });
    templates::set_document_source([](const std::string& name, std::string* error) -> GameObject* {
        if (!is_template_name(name)) {
            if (error) *error = "a template name is a path inside the template folder, without \"..\"";
            return nullptr;
        }
        return load_template(paths::asset("templates/" + name + ".json"), name, error);
    });
    return true;
}();
}  // namespace

}  // namespace engine::documents
