/*
 * Implements game objects' creation, state changes and lookups on top of the current Runtime.
 * Creation is delegated to the runtime, which is also told when a component is added or an active
 * flag changes. The lookups scan the runtime's object list in order and consider only live objects
 * that are active in the hierarchy and belong to a scene, so the first match wins.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

GameObject* GameObject::create(const std::string& name) {
    Runtime& rt = Runtime::current();
    return rt.create_object(name, rt.scenes().target());
}

GameObject::~GameObject() = default;

void GameObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        log::error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    layer_ = layer;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    // Without a runtime the flag is still stored, but nothing is notified.
    if (auto* rt = Runtime::current_or_null()) rt->hierarchy_activation_changed(this);
}

GameObject* GameObject::create_child(const std::string& name) {
    return Runtime::current().create_object(name, scene_, transform_);
}

Component* GameObject::add_component(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Owner, transform and active flag must be set before the runtime hears of the component. The
    // raw pointer survives the move because only ownership changes hands.
    attach(*raw);
    components_.push_back(std::move(c));
    Runtime::current().on_component_added(raw);
    return raw;
}

namespace {
GameObject* find_by_path(const std::string& path) {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (const auto& o : Runtime::current().objects()) {
        if (o->is_template() || !o->active_in_hierarchy() || !o->alive()) continue;
        if (slash == std::string::npos) {
            if (o->name() == first) return o.get();
        } else if (!o->transform()->parent() && o->name() == first) {
            if (Transform* t = o->transform()->find(path.substr(slash + 1)); t && t->game_object()->active_in_hierarchy())
                return t->game_object();
        }
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::find(const std::string& name) {
    std::string path = name;
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    return find_by_path(path);
}

GameObject* GameObject::find_with_tag(const std::string& tag) {
    for (const auto& o : Runtime::current().objects())
        if (!o->is_template() && o->alive() && o->active_in_hierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::find_game_objects_with_tag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (const auto& o : Runtime::current().objects())
        if (!o->is_template() && o->alive() && o->active_in_hierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

}  // namespace engine
