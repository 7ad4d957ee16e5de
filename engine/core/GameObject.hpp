#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;

// A named object in a scene: tag, layer, active flag, a transform and ordered components.
class GameObject : public Object {
public:
    // Creates an active object at the root of the active scene.
    static GameObject* create(const std::string& name = "GameObject");
    ~GameObject() override;
    // Creates an active child of this object, in its scene (or outside every scene, for a template).
    GameObject* create_child(const std::string& name = "GameObject");

    std::string name() const override { return name_; }
    void set_name(const std::string& n) { name_ = n; }
    const std::string& tag() const { return tag_; }
    void set_tag(const std::string& t) { tag_ = t; }
    bool compare_tag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // Outside every scene: a template's objects, which never wake.
    bool is_template() const { return scene_ == nullptr; }

    template <class T, class... Args>
    T* add_component(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        detail::note_frame_hooks(*c);
        return static_cast<T*>(add_component(std::move(c)));
    }
    Component* add_component(std::unique_ptr<Component> c);

    template <class T>
    T* get_component() const {
        for (const auto& c : components_)
            if (auto* t = detail::component_cast<T>(c.get()); t && !c->destroy_pending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = detail::component_cast<T>(c.get()); t && !c->destroy_pending_) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        T* found = nullptr;
        visit_hierarchy(include_inactive, [&](const GameObject& g) {
            if (!found) found = g.get_component<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        visit_hierarchy(include_inactive, [&](const GameObject& g) {
            for (T* t : g.get_components<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* get_component_in_parent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->game_object()->template get_component<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects only: by name, or by a path "Parent/Child".
    static GameObject* find(const std::string& name);
    static GameObject* find_with_tag(const std::string& tag);
    static std::vector<GameObject*> find_game_objects_with_tag(const std::string& tag);

private:
    friend class Runtime;
    GameObject() = default;
    // The one place the flag changes: each component keeps a copy of it.
    void set_active_in_hierarchy(bool active) {
        active_in_hierarchy_ = active;
        for (const auto& c : components_) c->in_active_object_ = active;
    }
    void attach(Component& c) {
        c.owner_ = this;
        c.transform_ = transform_;
        c.in_active_object_ = active_in_hierarchy_;
    }
    template <class F>
    void visit_hierarchy(bool include_inactive, F&& f) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        if (!f(*this)) return;
        for (Transform* c : transform_->children()) {
            c->game_object()->visit_hierarchy(include_inactive, f);
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroy_pending_ = false;
    bool asleep_ = false;  // built but not yet woken
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::get_component() const {
    return owner_ ? owner_->get_component<T>() : nullptr;
}

}  // namespace engine
