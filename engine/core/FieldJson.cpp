/*
 * Moves reflected values between memory and JSON, and from one field to another, by switching on a
 * field's kind and casting its untyped pointer to match. Lists and records recurse: ListOps
 * supplies element references, and a record describes itself to a small visitor that gathers its
 * named fields. References go through RefOps, with a resolver or writer translating between
 * objects and their document form. Reading stops at the first problem and returns it as text, so
 * values stored before it stay in place.
 */
#include "engine/core/FieldJson.hpp"

#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"

namespace engine {

// Reads the enum's bytes as a signed integer of its size, with memcpy because the enum's real type
// is unknown here. A one-byte enum holding 200 therefore reads as -56, and set_enum_value(-56)
// stores the same byte again.
long long FieldRef::enum_value() const {
    switch (size) {
        case 1: { std::int8_t v; std::memcpy(&v, ptr, 1); return v; }
        case 2: { std::int16_t v; std::memcpy(&v, ptr, 2); return v; }
        case 8: { std::int64_t v; std::memcpy(&v, ptr, 8); return v; }
        default: { std::int32_t v; std::memcpy(&v, ptr, 4); return v; }
    }
}

// Keeps only the low bytes that fit the enum's size: 300 written to a one-byte enum is stored as
// 44.
void FieldRef::set_enum_value(long long value) const {
    switch (size) {
        case 1: { auto v = static_cast<std::int8_t>(value); std::memcpy(ptr, &v, 1); break; }
        case 2: { auto v = static_cast<std::int16_t>(value); std::memcpy(ptr, &v, 2); break; }
        case 8: { auto v = static_cast<std::int64_t>(value); std::memcpy(ptr, &v, 8); break; }
        default: { auto v = static_cast<std::int32_t>(value); std::memcpy(ptr, &v, 4); break; }
    }
}

// Accepts a game object or one of its components and searches the whole object, returning the
// first match in component order. Null comes back for any other object, for a component without an
// owner and when nothing matches.
Object* find_component_on(Object* obj, const std::type_info&, bool (*is)(Object*)) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->game_object();
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (is(c.get())) return c.get();
    return nullptr;
}

void report_message_argument_mismatch(const char* name, const std::type_info& expected, const std::any& got) {
    log::error(std::string("message '") + name + "' expects " + registry::demangle(expected) + " but was sent " +
               registry::demangle(got.type()));
}

// Lists and records are walked recursively, and fn is called on the reference fields themselves,
// null ones included, so it may reassign them.
void for_each_ref(const FieldRef& f, const std::function<void(const FieldRef&)>& fn) {
    switch (f.kind) {
        case FieldRef::Kind::Ref: fn(f); break;
        case FieldRef::Kind::List: {
            auto& ops = f.list_ops();
            // The size is taken once, so fn must not change the length of a list being walked.
            std::size_t n = ops.size(f.ptr);
            for (std::size_t i = 0; i < n; ++i) for_each_ref(ops.element(f.ptr, i), fn);
            break;
        }
        case FieldRef::Kind::Record: {
            struct Walk : Fields {
                const std::function<void(const FieldRef&)>& fn;
                explicit Walk(const std::function<void(const FieldRef&)>& f) : fn(f) {}
                void field(const char*, FieldRef r) override { for_each_ref(r, fn); }
            } walk(fn);
            // Describing the record calls Walk::field for each member, which continues the
            // recursion with the same fn.
            f.record_ops().describe(f.ptr, walk);
            break;
        }
        default: break;
    }
}

namespace {

// Fills out from an array of required to n numbers and leaves the components beyond the array's
// end as they were. Vectors pass the same value for both, so their length must match exactly; a
// colour passes 3 and 4, which makes alpha optional.
template <class V>
std::string read_floats(const Json& j, V& out, int n, int required) {
    if (!j.is_array() || static_cast<int>(j.size()) < required || static_cast<int>(j.size()) > n)
        return "expected an array of " + std::to_string(required == n ? n : required) + " numbers";
    for (int i = 0; i < static_cast<int>(j.size()); ++i) {
        if (!j[static_cast<std::size_t>(i)].is_number()) return "expected numbers";
        out[i] = j[static_cast<std::size_t>(i)].template get<float>();
    }
    return {};
}

// Collects a record's members in the order it describes them. The references point into the live
// record, so they hold only while it stays in place. For a record behind an empty shared pointer,
// describing it first creates a default one, even when the caller only means to write it out.
std::vector<NamedField> record_fields(const FieldRef& f) {
    struct Collect : Fields {
        std::vector<NamedField> out;
        void field(const char* name, FieldRef ref) override { out.push_back({name, ref}); }
    } c;
    f.record_ops().describe(f.ptr, c);
    return c.out;
}

}  // namespace

std::string read_field(const FieldRef& f, const Json& j, RefResolver* refs) {
    using K = FieldRef::Kind;
    switch (f.kind) {
        case K::Bool:
            // Whole numbers are accepted as flags too: 0 is false and anything else is true.
            if (j.is_boolean()) *static_cast<bool*>(f.ptr) = j.get<bool>();
            else if (j.is_number_integer()) *static_cast<bool*>(f.ptr) = j.get<long long>() != 0;
            else return "expected true or false";
            return {};
        case K::Int: {
            // The JSON library parses 3.0 as a floating-point number, so it is refused here
            // although its value is whole.
            if (!j.is_number_integer()) return "expected a whole number";
            long long v = j.get<long long>();
            // Checked while still 64 bits wide, so 2147483648 is an error instead of wrapping to a
            // negative int.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return "number out of range";
            *static_cast<int*>(f.ptr) = static_cast<int>(v);
            return {};
        }
        case K::Int64:
            if (!j.is_number_integer()) return "expected a whole number";
            *static_cast<long long*>(f.ptr) = j.get<long long>();
            return {};
        case K::Enum:
            if (!j.is_number_integer()) return "expected a whole number";
            f.set_enum_value(j.get<long long>());
            return {};
        case K::Float:
            if (!j.is_number()) return "expected a number";
            *static_cast<float*>(f.ptr) = j.get<float>();
            return {};
        case K::Double:
            if (!j.is_number()) return "expected a number";
            *static_cast<double*>(f.ptr) = j.get<double>();
            return {};
        case K::String:
            if (!j.is_string()) return "expected a text";
            *static_cast<std::string*>(f.ptr) = j.get<std::string>();
            return {};
        case K::Vec2: return read_floats(j, *static_cast<Vec2*>(f.ptr), 2, 2);
        case K::Vec3: return read_floats(j, *static_cast<Vec3*>(f.ptr), 3, 3);
        case K::Vec4: return read_floats(j, *static_cast<Vec4*>(f.ptr), 4, 4);
        case K::Quat: {
            // Documents list x, y, z, w, while the Quat constructor takes w first. Normalising
            // makes [0, 0, 0, 2] the identity rotation.
            Vec4 v;
            if (auto e = read_floats(j, v, 4, 4); !e.empty()) return e;
            *static_cast<Quat*>(f.ptr) = glm::normalize(Quat(v.w, v.x, v.y, v.z));
            return {};
        }
        case K::Color: {
            // Alpha starts at 1, so [1, 0, 0] gives opaque red.
            Vec4 v(1, 1, 1, 1);
            if (auto e = read_floats(j, v, 4, 3); !e.empty()) return e;
            *static_cast<Color*>(f.ptr) = Color{v.x, v.y, v.z, v.w};
            return {};
        }
        case K::Ref: {
            if (j.is_null()) {
                // Clearing a reference needs no lookup, so null is accepted even without a
                // resolver.
                f.ref_ops().assign(f.ptr, nullptr);
                return {};
            }
            if (!refs) return "references cannot be read here";
            std::string err;
            Object* o = refs->resolve(j, err);
            if (!err.empty()) return err;
            // assign() also looks among the components of the object's game object, so a document
            // may name the object where a component is wanted.
            if (!f.ref_ops().assign(f.ptr, o))
                return "the referenced object holds no " + registry::demangle(f.ref_ops().target());
            return {};
        }
        case K::List: {
            if (!j.is_array()) return "expected an array";
            auto& ops = f.list_ops();
            // Resizing comes before any element reference is taken, because it may move the
            // elements. Elements already present are kept, so a record member absent from the JSON
            // retains its earlier value.
            ops.resize(f.ptr, j.size());
            // Each level puts its own step in front of the inner error, and only the innermost
            // adds a colon. A bad third number in a field named speeds gives "[2]: expected a
            // number" here and ".speeds[2]: expected a number" in read_fields().
            for (std::size_t i = 0; i < j.size(); ++i)
                if (auto e = read_field(ops.element(f.ptr, i), j[i], refs); !e.empty())
                    return "[" + std::to_string(i) + "]" + (e[0] == '[' || e[0] == '.' ? "" : ": ") + e;
            return {};
        }
        case K::Record: {
            if (!j.is_object()) return "expected an object";
            // Nested records are strict only when a resolver is given; without one, unknown
            // members are ignored.
            return read_fields(record_fields(f), j, refs, refs != nullptr);
        }
        case K::Custom: return f.custom_ops().from_json(f.ptr, j);
    }
    return "unsupported field";
}

std::string read_fields(const std::vector<NamedField>& fields, const Json& obj, RefResolver* refs, bool strict) {
    if (!obj.is_object()) return "expected an object";
    // Unknown names are looked for before anything is stored, so a misspelt member at this level
    // leaves the record untouched.
    if (strict) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (auto& nf : fields) known = known || nf.name == it.key();
            if (!known) return "." + it.key() + ": no such field";
        }
    }
    for (auto& nf : fields) {
        auto it = obj.find(nf.name);
        // An absent member is no error: the field keeps the value it had.
        if (it == obj.end()) continue;
        if (auto e = read_field(nf.ref, *it, refs); !e.empty())
            return "." + nf.name + (e[0] == '[' || e[0] == '.' ? "" : ": ") + e;
    }
    return {};
}

Json write_field(const FieldRef& f, RefWriter* refs) {
    using K = FieldRef::Kind;
    switch (f.kind) {
        case K::Bool: return *static_cast<bool*>(f.ptr);
        case K::Int: return *static_cast<int*>(f.ptr);
        case K::Int64: return *static_cast<long long*>(f.ptr);
        case K::Enum: return f.enum_value();
        case K::Float: return *static_cast<float*>(f.ptr);
        case K::Double: return *static_cast<double*>(f.ptr);
        case K::String: return *static_cast<std::string*>(f.ptr);
        case K::Vec2: { auto& v = *static_cast<Vec2*>(f.ptr); return Json::array({v.x, v.y}); }
        case K::Vec3: { auto& v = *static_cast<Vec3*>(f.ptr); return Json::array({v.x, v.y, v.z}); }
        case K::Vec4: { auto& v = *static_cast<Vec4*>(f.ptr); return Json::array({v.x, v.y, v.z, v.w}); }
        // The order is x, y, z, w, as read_field() expects it.
        case K::Quat: { auto& v = *static_cast<Quat*>(f.ptr); return Json::array({v.x, v.y, v.z, v.w}); }
        case K::Color: { auto& v = *static_cast<Color*>(f.ptr); return Json::array({v.r, v.g, v.b, v.a}); }
        case K::Ref: {
            Object* o = f.ref_ops().get(f.ptr);
            if (!o) return nullptr;
            // Without a writer only the object's name is given, which suits inspection; reading a
            // reference back needs a resolver.
            return refs ? refs->write(o) : Json(o->name());
        }
        case K::List: {
            Json arr = Json::array();
            auto& ops = f.list_ops();
            std::size_t n = ops.size(f.ptr);
            for (std::size_t i = 0; i < n; ++i) arr.push_back(write_field(ops.element(f.ptr, i), refs));
            return arr;
        }
        case K::Record: return write_fields(record_fields(f), refs);
        case K::Custom: return f.custom_ops().to_json(f.ptr);
    }
    return nullptr;
}

Json write_fields(const std::vector<NamedField>& fields, RefWriter* refs) {
    Json obj = Json::object();
    // Json keeps insertion order, so members appear in the order the record describes them.
    for (auto& nf : fields) obj[nf.name] = write_field(nf.ref, refs);
    return obj;
}

void copy_field(const FieldRef& dst, const FieldRef& src) {
    using K = FieldRef::Kind;
    // A different kind would make the casts below read the wrong type, so such a pair is left
    // alone.
    if (dst.kind != src.kind) return;
    switch (dst.kind) {
        case K::Bool: *static_cast<bool*>(dst.ptr) = *static_cast<bool*>(src.ptr); break;
        case K::Int: *static_cast<int*>(dst.ptr) = *static_cast<int*>(src.ptr); break;
        case K::Int64: *static_cast<long long*>(dst.ptr) = *static_cast<long long*>(src.ptr); break;
        case K::Enum: dst.set_enum_value(src.enum_value()); break;
        case K::Float: *static_cast<float*>(dst.ptr) = *static_cast<float*>(src.ptr); break;
        case K::Double: *static_cast<double*>(dst.ptr) = *static_cast<double*>(src.ptr); break;
        case K::String: *static_cast<std::string*>(dst.ptr) = *static_cast<std::string*>(src.ptr); break;
        case K::Vec2: *static_cast<Vec2*>(dst.ptr) = *static_cast<Vec2*>(src.ptr); break;
        case K::Vec3: *static_cast<Vec3*>(dst.ptr) = *static_cast<Vec3*>(src.ptr); break;
        case K::Vec4: *static_cast<Vec4*>(dst.ptr) = *static_cast<Vec4*>(src.ptr); break;
        case K::Quat: *static_cast<Quat*>(dst.ptr) = *static_cast<Quat*>(src.ptr); break;
        case K::Color: *static_cast<Color*>(dst.ptr) = *static_cast<Color*>(src.ptr); break;
        // Both fields end up pointing at the same object; the object itself is not copied.
        case K::Ref: dst.ref_ops().assign(dst.ptr, src.ref_ops().get(src.ptr)); break;
        case K::List: {
            auto& d = dst.list_ops();
            auto& s = src.list_ops();
            std::size_t n = s.size(src.ptr);
            // The length is set first, so the element references taken in the loop stay valid.
            d.resize(dst.ptr, n);
            for (std::size_t i = 0; i < n; ++i) copy_field(d.element(dst.ptr, i), s.element(src.ptr, i));
            break;
        }
        case K::Record: {
            auto d = record_fields(dst);
            auto s = record_fields(src);
            // Members are paired by position, not by name, so both records must describe the same
            // fields in the same order. Extra members on either side are skipped.
            for (std::size_t i = 0; i < d.size() && i < s.size(); ++i) copy_field(d[i].ref, s[i].ref);
            break;
        }
        // CustomOps has no copy operation, so the value travels through its JSON form, and only
        // what that form holds is carried over.
        case K::Custom: dst.custom_ops().from_json(dst.ptr, src.custom_ops().to_json(src.ptr)); break;
    }
}

}  // namespace engine
