#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.hpp"
#include "engine/math/Math.hpp"

namespace engine {

using Json = nlohmann::ordered_json;
class GameObject;

// A field seen through the reflection: what kind of value it is and where it lives.
struct FieldRef;

struct RefOps {
    // Points the reference at obj; returns false if obj (or its object's components) holds no T.
    bool (*assign)(void* ref, Object* obj);
    Object* (*get)(const void* ref);
    const std::type_info& (*target)();
};

struct ListOps {
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t n);
    FieldRef (*element)(void* list, std::size_t i);
};

class Fields;
struct RecordOps {
    void (*describe)(void* record, Fields& f);
};

// Value types that another layer teaches the reflection (asset handles such as audio clips).
struct CustomOps {
    Json (*to_json)(const void* value);
    // Returns an error text, empty on success.
    std::string (*from_json)(void* value, const Json& j);
    const char* type_name;
};

struct FieldRef {
    enum class Kind { Bool, Int, Int64, Float, Double, String, Vec2, Vec3, Vec4, Quat, Color, Enum, Ref, List, Record, Custom };
    Kind kind;
    void* ptr;
    int size = 0;  // enums: the size of the underlying type
    const void* ops = nullptr;

    const RefOps& ref_ops() const { return *static_cast<const RefOps*>(ops); }
    const ListOps& list_ops() const { return *static_cast<const ListOps*>(ops); }
    const RecordOps& record_ops() const { return *static_cast<const RecordOps*>(ops); }
    const CustomOps& custom_ops() const { return *static_cast<const CustomOps*>(ops); }
    long long enum_value() const;
    void set_enum_value(long long v) const;
};

template <class T, class = void>
struct FieldTraits;  // specialised below and by other layers (Custom kinds)

template <class T>
FieldRef field_ref(T& v) {
    return FieldTraits<T>::make(v);
}

// A handler of a message sent by name: receives the argument (or an empty any).
using MessageHandler = std::function<void(const std::any&)>;

// The visitor every component and record describes itself to, once, by the game's field names.
class Fields {
public:
    virtual ~Fields() = default;

    template <class T>
    void operator()(const char* name, T& value) {
        field(name, field_ref(value));
    }

    // Registers the handler of a message sent by name with no argument.
    template <class F>
        requires std::is_invocable_v<F>
    void message(const char* name, F&& fn) {
        if (wants_messages()) on_message(name, [fn = std::forward<F>(fn)](const std::any&) { fn(); });
    }
    // Registers the handler of a message carrying one value of type A.
    template <class A, class F>
    void message(const char* name, F&& fn) {
        if (wants_messages())
            on_message(name, [fn = std::forward<F>(fn), name](const std::any& arg) {
                if (const A* a = std::any_cast<A>(&arg)) {
                    fn(*a);
                } else {
                    fn(convert_message_arg<A>(arg, name));
                }
            });
    }

    virtual void field(const char* name, FieldRef ref) = 0;
    virtual bool wants_messages() const { return false; }
    virtual void on_message(const char*, MessageHandler) {}

private:
    template <class A>
    static A convert_message_arg(const std::any& arg, const char* name);
};

void report_message_argument_mismatch(const char* name, const std::type_info& expected, const std::any& got);

template <class A>
A Fields::convert_message_arg(const std::any& arg, const char* name) {
    // Numbers convert between int and float the way a script engine's messages do.
    if constexpr (std::is_arithmetic_v<A>) {
        if (auto p = std::any_cast<int>(&arg)) return static_cast<A>(*p);
        if (auto p = std::any_cast<float>(&arg)) return static_cast<A>(*p);
        if (auto p = std::any_cast<double>(&arg)) return static_cast<A>(*p);
    }
    if (arg.has_value()) report_message_argument_mismatch(name, typeid(A), arg);
    return A{};
}

// ---- traits ------------------------------------------------------------------------------------

#define ENGINE_SIMPLE_FIELD(T, K)                                                     \
    template <>                                                                       \
    struct FieldTraits<T> {                                                           \
        static FieldRef make(T& v) { return FieldRef{FieldRef::Kind::K, &v, 0, nullptr}; } \
    };
ENGINE_SIMPLE_FIELD(bool, Bool)
ENGINE_SIMPLE_FIELD(int, Int)
ENGINE_SIMPLE_FIELD(long long, Int64)
ENGINE_SIMPLE_FIELD(long, Int64)
ENGINE_SIMPLE_FIELD(float, Float)
ENGINE_SIMPLE_FIELD(double, Double)
ENGINE_SIMPLE_FIELD(std::string, String)
ENGINE_SIMPLE_FIELD(Vec2, Vec2)
ENGINE_SIMPLE_FIELD(Vec3, Vec3)
ENGINE_SIMPLE_FIELD(Vec4, Vec4)
ENGINE_SIMPLE_FIELD(Quat, Quat)
ENGINE_SIMPLE_FIELD(Color, Color)
#undef ENGINE_SIMPLE_FIELD

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static FieldRef make(E& v) { return FieldRef{FieldRef::Kind::Enum, &v, static_cast<int>(sizeof(E)), nullptr}; }
};

// Resolves a reference target: the object itself if it is a T, else (for components) the first T on
// the game object.
Object* find_component_on(Object* obj, const std::type_info& type, bool (*is)(Object*));

template <class T>
struct FieldTraits<Ref<T>> {
    static bool assign(void* r, Object* obj) {
        auto& ref = *static_cast<Ref<T>*>(r);
        if (!obj) {
            ref = nullptr;
            return true;
        }
        if (T* t = dynamic_cast<T*>(obj)) {
            ref = t;
            return true;
        }
        Object* found = find_component_on(obj, typeid(T), [](Object* o) { return dynamic_cast<T*>(o) != nullptr; });
        if (!found) return false;
        ref = dynamic_cast<T*>(found);
        return true;
    }
    static Object* get(const void* r) { return static_cast<const Ref<T>*>(r)->get_object(); }
    static const std::type_info& target() { return typeid(T); }
    static inline const RefOps ops{&assign, &get, &target};
    static FieldRef make(Ref<T>& v) { return FieldRef{FieldRef::Kind::Ref, &v, 0, &ops}; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::size_t size(const void* l) { return static_cast<const std::vector<T>*>(l)->size(); }
    static void resize(void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); }
    static FieldRef element(void* l, std::size_t i) {
        if constexpr (std::is_same_v<T, bool>) {
            static_assert(!std::is_same_v<T, bool>, "use std::vector<char> or a record for lists of flags");
        } else {
            return field_ref((*static_cast<std::vector<T>*>(l))[i]);
        }
    }
    static inline const ListOps ops{&size, &resize, &element};
    static FieldRef make(std::vector<T>& v) { return FieldRef{FieldRef::Kind::List, &v, 0, &ops}; }
};

template <class T>
concept DescribableRecord = requires(T& t, Fields& f) { t.describe(f); } && !std::is_base_of_v<Object, T>;

template <class T>
struct FieldTraits<T, std::enable_if_t<DescribableRecord<T>>> {
    static void describe(void* r, Fields& f) { static_cast<T*>(r)->describe(f); }
    static inline const RecordOps ops{&describe};
    static FieldRef make(T& v) { return FieldRef{FieldRef::Kind::Record, &v, 0, &ops}; }
};

// A record held by shared pointer (shared by several owners, as a class instance is): read and written
// in place; an empty pointer gets a default record when read.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<DescribableRecord<T>>> {
    static void describe(void* r, Fields& f) {
        auto& p = *static_cast<std::shared_ptr<T>*>(r);
        if (!p) p = std::make_shared<T>();
        p->describe(f);
    }
    static inline const RecordOps ops{&describe};
    static FieldRef make(std::shared_ptr<T>& v) { return FieldRef{FieldRef::Kind::Record, &v, 0, &ops}; }
};

// Walks every reference reachable from a field (through lists and records).
void for_each_ref(const FieldRef& f, const std::function<void(const FieldRef&)>& fn);

// Calls describe() and collects every field by name (inspection in tests and tools).
struct NamedField {
    std::string name;
    FieldRef ref;
};
template <class T>
std::vector<NamedField> list_fields(T& describable) {
    struct Collect : Fields {
        std::vector<NamedField> out;
        void field(const char* name, FieldRef ref) override { out.push_back({name, ref}); }
    } c;
    describable.describe(c);
    return c.out;
}

}  // namespace engine
