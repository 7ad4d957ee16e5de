#pragma once

#include <map>
#include <mutex>
#include <typeindex>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Statics.hpp"

// Base of the game-wide services. A service registers itself when its object is first enabled,
// survives scene loads, and is reached everywhere through Instance(). A second object of the same
// service type destroys itself. Instance() never creates a service.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (Quitting) return nullptr;
        std::lock_guard lock(Lock);
        auto& map = _instances.get();
        auto it = map.find(std::type_index(typeid(T)));
        if (it == map.end()) return nullptr;
        return dynamic_cast<T*>(it->second.get());
    }

    void on_enable() override {
        if (Quitting) return;
        {
            std::lock_guard lock(Lock);
            auto& map = _instances.get();
            auto key = std::type_index(typeid(*this));
            auto it = map.find(key);
            if (it != map.end()) {
                // A re-enabled service is not its own duplicate.
                if (it->second.get() != this) {
                    engine::destroy(game_object());
                    return;
                }
            } else {
                map.emplace(key, engine::Ref<Singleton<T>>(this));
                engine::dont_destroy_on_load(game_object());
                engine::log::info(std::string("Service ") + engine::registry::name_of(typeid(*this)) + " registered");
            }
        }
        OnEnableCallback();
    }

    void on_application_quit() override {
        Quitting = true;
        OnApplicationQuitCallback();
    }

    virtual void OnApplicationQuitCallback() = 0;
    virtual void OnEnableCallback() = 0;

protected:
    static bool IsQuitting() { return Quitting; }
    static inline engine::Static<bool> Quitting{false};

private:
    static inline std::mutex Lock;
    // Never emptied during a run: a destroyed service keeps its entry.
    static inline engine::Static<std::map<std::type_index, engine::Ref<Singleton<T>>>> _instances;
};
