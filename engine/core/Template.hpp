#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.hpp"

namespace engine {

// Templates: object hierarchies kept outside every scene, inactive, copied by instantiate().
namespace templates {

// A new, empty template root (for C++ template builders and tests).
GameObject* create(const std::string& name);
// The template of that name: made by a registered builder, or read from the template document
// assets/templates/<name>.json on first use. Null (with a logged error) when it cannot be had.
GameObject* get(const std::string& name);
using Builder = std::function<void(GameObject& root)>;
void register_builder(const std::string& name, Builder builder);
using Source = std::function<GameObject*(const std::string& name, std::string* error)>;
void set_document_source(Source source);

}  // namespace templates

// Deep copy of an object hierarchy: field values copied, references into the copied hierarchy
// pointed at the copies, references elsewhere kept. The copy's root is named after the source
// plus "(Clone)" and lands in the active scene (or under parent).
GameObject* instantiate(GameObject* original, std::optional<Vec3> position = std::nullopt,
                        std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr);
inline GameObject* instantiate(GameObject* original, const Vec3& position, const Quat& rotation,
                               Transform* parent = nullptr) {
    return instantiate(original, std::optional<Vec3>(position), std::optional<Quat>(rotation), parent);
}
inline GameObject* instantiate(GameObject* original, Transform* parent) {
    return instantiate(original, std::nullopt, std::nullopt, parent);
}
template <class T>
T* instantiate(T* original_component, std::optional<Vec3> position = std::nullopt,
               std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr)
    requires std::is_base_of_v<Component, T>
{
    if (!original_component) return nullptr;
    GameObject* copy = instantiate(original_component->game_object(), position, rotation, parent);
    return copy ? copy->template get_component<T>() : nullptr;
}

// Messages by name: calls the handler registered under that name by each component of the object.
// No handler is not an error. Inactive objects receive nothing.
void send_message(GameObject* target, const std::string& name, std::any arg = {});
// The same to the object and all its active descendants.
void broadcast_message(GameObject* target, const std::string& name, std::any arg = {});

}  // namespace engine
