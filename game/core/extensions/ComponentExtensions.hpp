#pragma once

#include "engine/core/GameObject.hpp"

namespace VantaTechnologyLibrary::Extensions {

class ObjectExtensions {
public:
    // The object's T, added when it has none; null for a missing object.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* gameObject) {
        if (!gameObject) return nullptr;
        if (T* found = gameObject->get_component<T>()) return found;
        return gameObject->add_component<T>();
    }
    template <class T>
    static bool HasComponent(const engine::GameObject* gameObject) {
        return gameObject && gameObject->get_component<T>() != nullptr;
    }
};

// The same, on the object that carries the component.
class ComponentExtensions {
public:
    template <class T>
    static T* AddComponent(const engine::Component* component) {
        return component && component->game_object() ? component->game_object()->add_component<T>() : nullptr;
    }
    template <class T>
    static T* GetOrAddComponent(const engine::Component* component) {
        return ObjectExtensions::GetOrAddComponent<T>(component ? component->game_object() : nullptr);
    }
    template <class T>
    static bool HasComponent(const engine::Component* component) {
        return ObjectExtensions::HasComponent<T>(component ? component->game_object() : nullptr);
    }
};

class LayerMaskExtensions {
public:
    // Layer numbers wrap at 32, as shifts of a 32-bit mask do.
    static bool MaskContains(int mask, int layerNumber) {
        return (static_cast<unsigned>(mask) & (1u << (static_cast<unsigned>(layerNumber) & 31u))) != 0;
    }
};

}  // namespace VantaTechnologyLibrary::Extensions
