/*
 * Builds and caches templates by name, deep-copies object hierarchies and delivers messages by
 * name. instantiate() works in two passes: copy_hierarchy() creates the objects and maps each
 * source to its copy, then the references are redirected through that map, which lets a field
 * point at an object copied later. Waking comes last, once name, pose and references are in place.
 */
#include "engine/core/Template.hpp"

#include <map>
#include <unordered_map>

#include "engine/core/FieldJson.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace engine {
namespace templates {
namespace {

std::map<std::string, Builder>& builders() {
    static std::map<std::string, Builder> b;
    return b;
}
Source& document_source() {
    static Source s;
    return s;
}

// The templates of one runtime.
struct Store : RuntimeService {
    std::map<std::string, Ref<GameObject>> by_name;
};

}  // namespace

GameObject* create(const std::string& name) { return Runtime::current().create_object(name, nullptr); }

// Builders are shared by all runtimes, while built templates belong to one. Registering a name
// again replaces the builder but not a template already cached.
void register_builder(const std::string& name, Builder builder) { builders()[name] = std::move(builder); }
void set_document_source(Source source) { document_source() = std::move(source); }

GameObject* get(const std::string& name) {
    auto& store = Runtime::current().service<Store>();
    // An entry whose Ref tests false is built again and overwritten below.
    if (auto it = store.by_name.find(name); it != store.by_name.end() && it->second) return it->second.get();
    GameObject* root = nullptr;
    if (auto it = builders().find(name); it != builders().end()) {
        root = create(name);
        // The root is cached only after the builder returns, so a builder that asks get() for its
        // own name would recurse without end.
        it->second(*root);
    } else if (document_source()) {
        std::string error;
        root = document_source()(name, &error);
        if (!root) log::error("Template '" + name + "' could not be loaded: " + error);
    } else {
        log::error("Template '" + name + "' could not be loaded: no builder and no document source");
    }
    // Failures are not cached; the next get() tries again and logs again.
    if (root) store.by_name[name] = root;
    return root;
}

}  // namespace templates

namespace {

// Copies depth first, each parent before its children. Copied reference fields still point at the
// source objects when this returns; remap and copies are what the caller needs to redirect them.
GameObject* copy_hierarchy(Runtime& rt, GameObject* src, Scene* scene, Transform* parent,
                           std::unordered_map<Object*, Object*>& remap, std::vector<Component*>& copies) {
    GameObject* dst = rt.create_object(src->name(), scene, parent);
    dst->set_tag(src->tag());
    dst->set_layer(src->layer());
    dst->set_active(src->active_self());
    Transform* st = src->transform();
    Transform* dt = dst->transform();
    dt->set_local_position(st->local_position());
    dt->set_local_rotation(st->local_rotation());
    dt->set_local_scale(st->local_scale());
    remap[src] = dst;
    remap[st] = dt;
    for (const auto& c : src->components()) {
        // The new object already has its transform, filled and mapped above.
        if (c.get() == st) continue;
        // typeid needs the object itself, not the pointer, to give the component's dynamic type.
        const Component& component = *c;
        const registry::TypeInfo* info = registry::find(typeid(component));
        // A skipped component gets no remap entry, so references to it keep pointing at the
        // original.
        if (!info) {
            log::error(std::string("instantiate: the component type ") + registry::name_of(typeid(component)) + " of '" +
                       src->name() + "' is not registered and was not copied");
            continue;
        }
        // The description is the one source of a copy: every described field, and the enabled flag.
        std::unique_ptr<Component> copy = info->create();
        registry::copy_fields(*copy, *c);
        if (Behaviour* b = copy->as_behaviour()) b->set_enabled(c->as_behaviour()->enabled());
        Component* nc = dst->add_component(std::move(copy));
        remap[c.get()] = nc;
        copies.push_back(nc);
    }
    for (Transform* child : st->children()) copy_hierarchy(rt, child->game_object(), scene, dt, remap, copies);
    return dst;
}

}  // namespace

GameObject* instantiate(GameObject* original, std::optional<Vec3> position, std::optional<Quat> rotation,
                        Transform* parent) {
    if (!original || !original->alive()) {
        log::error("The object you want to instantiate is null.");
        return nullptr;
    }
    Runtime& rt = Runtime::current();
    std::unordered_map<Object*, Object*> remap;
    std::vector<Component*> copies;
    rt.begin_building();
    Scene* scene = parent ? parent->game_object()->scene() : rt.scenes().target();
    GameObject* copy = copy_hierarchy(rt, original, scene, parent, remap, copies);
    rt.end_building();
    for (Component* c : copies) {
        for (auto& nf : list_fields(*c)) {
            for_each_ref(nf.ref, [&](const FieldRef& r) {
                Object* target = r.ref_ops().get(r.ptr);
                // A field pointing at a child inside the hierarchy gets the child's copy; one
                // pointing at an object outside is not in the map and stays as it is.
                if (auto it = remap.find(target); target && it != remap.end()) r.ref_ops().assign(r.ptr, it->second);
            });
        }
    }
    // Only the root gets the suffix; descendants keep their source names.
    copy->set_name(original->name() + "(Clone)");
    if (!parent) copy->transform()->set_local_scale(original->transform()->local_scale());
    if (position) copy->transform()->set_position(*position);
    if (rotation) copy->transform()->set_rotation(*rotation);
    // Inside an outer build the runtime is still building here, so the copy is not woken by this
    // call.
    if (!rt.building()) rt.wake(copy);
    return copy;
}

namespace {
// Collects the handlers instead of calling them, so they run after describe() has returned. It
// holds the name by reference, so the string must outlive the finder.
struct MessageFinder : Fields {
    const std::string& wanted;
    std::vector<MessageHandler> found;
    explicit MessageFinder(const std::string& w) : wanted(w) {}
    void field(const char*, FieldRef) override {}
    bool wants_messages() const override { return true; }
    void on_message(const char* name, MessageHandler h) override {
        if (wanted == name) found.push_back(std::move(h));
    }
};
}  // namespace

void send_message(GameObject* target, const std::string& name, std::any arg) {
    if (!target || !target->alive() || !target->active_in_hierarchy()) return;
    // A handler may add or destroy components, so the loop walks a list of Refs taken beforehand
    // and skips those that have gone.
    std::vector<Ref<Component>> comps;
    for (const auto& c : target->components()) comps.emplace_back(c.get());
    for (auto& c : comps) {
        if (!c) continue;
        MessageFinder finder(name);
        c->describe(finder);
        for (auto& h : finder.found) h(arg);
    }
}

// The object receives the message before its children. An inactive child returns at the first
// check, which cuts off its whole subtree.
void broadcast_message(GameObject* target, const std::string& name, std::any arg) {
    if (!target || !target->alive() || !target->active_in_hierarchy()) return;
    send_message(target, name, arg);
    // Taken after the object's own handlers ran, so children they added are reached too.
    std::vector<Ref<GameObject>> children;
    for (Transform* c : target->transform()->children()) children.emplace_back(c->game_object());
    for (auto& c : children)
        if (c) broadcast_message(c.get(), name, arg);
}

}  // namespace engine
