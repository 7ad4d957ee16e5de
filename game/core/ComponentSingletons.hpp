#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Statics.hpp"

// Singleton bases beside the services' own (Singleton, PersistantSingleton); no class of the game
// derives from them yet.

namespace singleton_detail {
inline std::string short_name(const std::type_info& type) {
    std::string n = engine::registry::name_of(type);
    auto colon = n.rfind("::");
    return colon == std::string::npos ? n : n.substr(colon + 2);
}
template <class T>
T* create_on_new_object(const std::string& name) {
    return engine::GameObject::create(name)->template add_component<T>();
}
}  // namespace singleton_detail

// As PersistantSingleton, but silent, not persistent, and empty once any object of T was destroyed.
template <class T>
class ExpiringSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        if (!_instance.get()) {
            _instance = engine::Ref<T>(engine::find_object_of_type<T>());
            if (!_instance.get())
                _instance = engine::Ref<T>(singleton_detail::create_on_new_object<T>(
                    "(singleton) " + std::string(engine::registry::name_of(typeid(T)))));
        }
        return _instance->get();
    }
    void on_destroy() override { applicationIsQuitting = true; }

protected:
    static inline engine::Static<bool> applicationIsQuitting{false};

private:
    static inline engine::Static<engine::Ref<T>> _instance;
};

// Takes the first object of T; more than one is reported; none makes a new one.
template <class T>
class ComponentSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (!_instance.get()) {
            auto all = engine::find_objects_of_type<T>();
            if (!all.empty()) {
                _instance = engine::Ref<T>(all.front());
                if (all.size() > 1)
                    engine::log::error("There is more than one " + singleton_detail::short_name(typeid(T)) +
                                       " in the scene.");
            } else {
                _instance = engine::Ref<T>(singleton_detail::create_on_new_object<T>(
                    "(hidden) " + std::string(engine::registry::name_of(typeid(T)))));
            }
        }
        return _instance->get();
    }

private:
    static inline engine::Static<engine::Ref<T>> _instance;
};

// The first object of T to wake is kept (and persists); later ones remove themselves. Never creates.
template <class T>
class ComponentSingletonPersistent : public engine::Behaviour {
public:
    static T* Instance() { return _instance->get(); }
    void awake() override {
        if (_instance.get()) {
            if (_instance->get() != this) engine::destroy(game_object());
            return;
        }
        _instance = engine::Ref<T>(static_cast<T*>(this));
        engine::dont_destroy_on_load(game_object());
    }

private:
    static inline engine::Static<engine::Ref<T>> _instance;
};
