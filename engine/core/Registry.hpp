#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine::registry {

struct TypeInfo {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> copy;
};

void add(TypeInfo info);
const TypeInfo* find(const std::string& name);
const TypeInfo* find(const std::type_info& type);
// The registered name of a type, else its demangled C++ name.
const char* name_of(const std::type_info& type);
std::string demangle(const std::type_info& type);
std::vector<std::string> names();

// Copies every described field of src into dst (both of the same type); references are copied as they are.
void copy_fields(Component& dst, Component& src);

template <class T>
bool add_type(const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = &typeid(T);
    info.create = [] { return std::make_unique<T>(); };
    if constexpr (std::is_copy_constructible_v<T>) {
        info.copy = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
    } else {
        info.copy = [](const Component& c) {
            auto out = std::make_unique<T>();
            copy_fields(*out, const_cast<Component&>(c));
            return out;
        };
    }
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
