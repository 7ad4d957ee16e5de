/*
 * Hands out one object per type T, found on first use and then cached in a static slot. When the
 * slot is empty the loaded scenes are searched, and an object is created only if that search finds
 * none. Only a created object is marked here to outlive its scene.
 */
#pragma once

#include <mutex>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Statics.hpp"

// A find-or-create singleton: Instance() finds the one object of T in the loaded scenes, or makes a
// persistent one when there is none.
template <class T>
class PersistantSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        // The lock covers both search and creation, so two threads cannot each make an object.
        // std::mutex is not recursive, so code that runs while it is held must not call Instance()
        // for the same T.
        std::lock_guard lock(_lock);
        if (_instance.get()) return _instance->get();
        auto& rt = engine::Runtime::current();
        _instance = engine::Ref<T>(rt.find_object_of_type<T>());
        // Duplicates are reported but not removed. The object already put in the slot is returned,
        // and later calls take it from there without counting again.
        if (rt.find_objects_of_type<T>().size() > 1) {
            engine::log::error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
                "scene might fix it.");
            return _instance->get();
        }
        if (!_instance.get()) {
            std::string type = engine::registry::name_of(typeid(T));
            engine::GameObject* go = engine::GameObject::create("(singleton) " + type);
            _instance = engine::Ref<T>(go->add_component<T>());
            engine::dont_destroy_on_load(go);
            engine::log::info("[Singleton] An instance of " + type + " is needed in the scene, so '" + go->name() +
                              " (GameObject)' was created with DontDestroyOnLoad.");
        } else {
            engine::log::info("[Singleton] Using instance already created: " + _instance->get()->game_object()->name());
        }
        return _instance->get();
    }

private:
    static inline engine::Static<engine::Ref<T>> _instance;
    static inline std::mutex _lock;
};
