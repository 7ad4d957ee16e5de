/*
 * Maps component type names to their TypeInfo and C++ types back to registered names, and copies
 * described fields between components. Lookups by type first find the name, then the entry under
 * that name. A mutex guards the tables.
 */
#include "engine/core/Registry.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <typeindex>

#include "engine/core/FieldJson.hpp"

namespace engine::registry {
namespace {
struct Tables {
    std::map<std::string, TypeInfo, std::less<>> by_name;
    std::map<std::type_index, std::string> names;
    std::map<std::type_index, std::string> demangled;
    std::mutex mutex;
};
// Built on first use, so registrations from other files' static initializers find it ready
// whatever the initialization order.
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

void add(TypeInfo info) {
    auto& t = tables();
    std::lock_guard lock(t.mutex);
    t.names[std::type_index(*info.type)] = info.name;
    std::string name = info.name;
    // Registering a name again overwrites its entry in place, so pointers that find() returned
    // earlier stay valid and show the new data.
    t.by_name[name] = std::move(info);
}

const TypeInfo* find(const std::string& name) {
    auto& t = tables();
    std::lock_guard lock(t.mutex);
    auto it = t.by_name.find(name);
    return it == t.by_name.end() ? nullptr : &it->second;
}

const TypeInfo* find(const std::type_info& type) {
    auto& t = tables();
    std::string name;
    {
        std::lock_guard lock(t.mutex);
        auto it = t.names.find(std::type_index(type));
        if (it == t.names.end()) return nullptr;
        // The name is copied out and the lock released first, because find(name) locks the same
        // non-recursive mutex.
        name = it->second;
    }
    return find(name);
}

std::string demangle(const std::type_info& type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : type.name();
    // The demangler allocates its result with malloc, so it is released with free; a null result
    // is harmless here.
    std::free(d);
    return out;
}

const char* name_of(const std::type_info& type) {
    auto& t = tables();
    std::lock_guard lock(t.mutex);
    auto key = std::type_index(type);
    if (auto it = t.names.find(key); it != t.names.end()) return it->second.c_str();
    // Unregistered types are demangled once and cached. Map nodes do not move when others are
    // inserted, so the returned pointer stays usable after the lock is gone.
    auto& d = t.demangled[key];
    if (d.empty()) d = demangle(type);
    return d.c_str();
}

std::vector<std::string> names() {
    auto& t = tables();
    std::lock_guard lock(t.mutex);
    std::vector<std::string> out;
    for (auto& [k, v] : t.by_name) out.push_back(k);
    return out;
}

void copy_fields(Component& dst, Component& src) {
    // Every template copy comes through here: the source's fields once, then each destination field
    // copied as dst describes it, without collecting names.
    struct Collect : Fields {
        std::vector<FieldRef> refs;
        void field(const char*, FieldRef ref) override { refs.push_back(ref); }
    } from;
    from.refs.reserve(16);
    src.describe(from);
    struct Copy : Fields {
        const std::vector<FieldRef>& from;
        std::size_t next = 0;
        explicit Copy(const std::vector<FieldRef>& f) : from(f) {}
        void field(const char*, FieldRef ref) override {
            // Fields pair up by position, not name, so both describe() calls must list them in the
            // same order. With three source fields and four destination fields, the fourth keeps
            // its value.
            if (next < from.size()) copy_field(ref, from[next]);
            ++next;
        }
    } to(from.refs);
    dst.describe(to);
}

}  // namespace engine::registry
