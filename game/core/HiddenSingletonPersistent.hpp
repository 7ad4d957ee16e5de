#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Statics.hpp"

namespace VantaTechnologyLibrary::Utilities {

// Finds or creates its one instance; the object is kept across scene loads and a later duplicate
// removes itself when it wakes.
template <class T>
class HiddenSingletonPersistent : public engine::Behaviour {
public:
    static T* Instance() {
        if (!instance.get()) {
            instance = engine::Ref<T>(engine::find_object_of_type<T>());
            if (!instance.get()) {
                // Kept out of the way: nothing in a scene refers to this object by name.
                auto* go = engine::GameObject::create(std::string("(hidden) ") + engine::registry::name_of(typeid(T)));
                T* t = go->add_component<T>();
                if (!instance.get()) instance = engine::Ref<T>(t);
            }
        }
        return instance->get();
    }

    void awake() override {
        engine::dont_destroy_on_load(game_object());
        if (instance.get()) {
            if (instance->get() != this) engine::destroy(game_object());
        } else {
            instance = engine::Ref<T>(static_cast<T*>(this));
        }
    }

protected:
    static inline engine::Static<engine::Ref<T>> instance;
};

// Finds an object of T in the loaded scenes, else makes one; nothing happens when it wakes.
template <class T>
class HiddenSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (!instance.get()) {
            instance = engine::Ref<T>(engine::find_object_of_type<T>());
            if (!instance.get())
                instance = engine::Ref<T>(
                    engine::GameObject::create(std::string("(hidden) ") + engine::registry::name_of(typeid(T)))
                        ->add_component<T>());
        }
        return instance->get();
    }

protected:
    static inline engine::Static<engine::Ref<T>> instance;
};

}  // namespace VantaTechnologyLibrary::Utilities
