#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine::registry {

// The contact hooks of Behaviour a type overrides: physics raises contacts only where one listens.
// TriggerHooks and CollisionHooks: any hook of the kind; the stay bits: that kind's stay hook, which
// is raised at every step of a pair.
enum ContactHooks : std::uint8_t { TriggerHooks = 1, CollisionHooks = 2, TriggerStayHook = 4, CollisionStayHook = 8 };
constexpr std::uint8_t AllContactHooks = TriggerHooks | CollisionHooks | TriggerStayHook | CollisionStayHook;

template <class T>
constexpr std::uint8_t contact_hooks_of() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        // A hook is overridden unless T's is Behaviour's own (an override T hides is one too).
        using B = Behaviour;
        constexpr bool trigger_stay =
            !requires { requires std::is_same_v<decltype(&T::on_trigger_stay), decltype(&B::on_trigger_stay)>; };
        constexpr bool trigger =
            trigger_stay ||
            !(requires { requires std::is_same_v<decltype(&T::on_trigger_enter), decltype(&B::on_trigger_enter)>; } &&
              requires { requires std::is_same_v<decltype(&T::on_trigger_exit), decltype(&B::on_trigger_exit)>; });
        constexpr bool collision_stay =
            !requires { requires std::is_same_v<decltype(&T::on_collision_stay), decltype(&B::on_collision_stay)>; };
        constexpr bool collision =
            collision_stay ||
            !(requires { requires std::is_same_v<decltype(&T::on_collision_enter), decltype(&B::on_collision_enter)>; } &&
              requires { requires std::is_same_v<decltype(&T::on_collision_exit), decltype(&B::on_collision_exit)>; });
        return static_cast<std::uint8_t>((trigger ? TriggerHooks : 0) | (collision ? CollisionHooks : 0) |
                                         (trigger_stay ? TriggerStayHook : 0) |
                                         (collision_stay ? CollisionStayHook : 0));
    }
}

struct TypeInfo {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::uint8_t contact_hooks = AllContactHooks;
};

void add(TypeInfo info);
const TypeInfo* find(const std::string& name);
const TypeInfo* find(const std::type_info& type);
// The registered name of a type, else its demangled C++ name.
const char* name_of(const std::type_info& type);
std::string demangle(const std::type_info& type);
std::vector<std::string> names();

// Copies every described field of src into dst (both of the same type); references are copied as they
// are. Template copies are made this way, so what a component describes is what its copies get.
void copy_fields(Component& dst, Component& src);

template <class T>
bool add_type(const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = &typeid(T);
    info.create = [] {
        auto out = std::make_unique<T>();
        detail::note_frame_hooks(*out);
        return out;
    };
    info.contact_hooks = contact_hooks_of<T>();
    add(std::move(info));
    return true;
}

}  // namespace engine::registry

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Makes a component type known by name to scene documents, templates and tools.
#define ENGINE_COMPONENT_NAMED(T, NAME) \
    namespace {                         \
    [[maybe_unused]] const bool ENGINE_CONCAT(engine_registered_, __LINE__) = ::engine::registry::add_type<T>(NAME); \
    }
#define ENGINE_COMPONENT(T) ENGINE_COMPONENT_NAMED(T, #T)
