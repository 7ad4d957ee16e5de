// Every registered component type, engine and game alike: a template whose described fields all hold
// something other than their defaults is copied, and the copy must have every one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/FieldJson.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/testing/Sim.hpp"

using engine::FieldRef;
using K = engine::FieldRef::Kind;

namespace {

// Runs the record's own describe with a collector that appends what it is handed. The refs in the
// result point into the live record, so writing through them changes it, and they hold only while
// the record stays where it is.
std::vector<engine::NamedField> fields_of(const FieldRef& record) {
    struct Collect : engine::Fields {
        std::vector<engine::NamedField> out;
        void field(const char* name, FieldRef ref) override { out.push_back({name, ref}); }
    } c;
    record.record_ops().describe(record.ptr, c);
    return c.out;
}

// Moves each component by a different step, so a zero Vec3 becomes (1.25, 2.25, 3.25). With equal
// steps, a copy that swapped or repeated components would go unnoticed.
template <class V>
V shifted(const V& v) {
    V out = v;
    for (int i = 0; i < V::length(); ++i) out[i] += 1.25f + static_cast<float>(i);
    return out;
}

// Gives a field a value that differs from the one it has (its default). References point into
// `pool`, an object outside the copied hierarchy holding one component of every registered type, so
// the copy must keep them as they are. Lists get one element more than they had, every element set.
// Custom kinds are the engine's named assets (clips, sprites, fonts, materials, data assets), given
// a name; one that takes no name fails here, to be taught its own value.
void make_unusual(const FieldRef& f, engine::GameObject* pool, const std::string& where, int depth = 0) {
    switch (f.kind) {
        case K::Bool: *static_cast<bool*>(f.ptr) = !*static_cast<bool*>(f.ptr); break;
        case K::Int: *static_cast<int*>(f.ptr) += 7; break;
        case K::Int64: *static_cast<long long*>(f.ptr) += 7; break;
        case K::Float: *static_cast<float*>(f.ptr) += 1.5f; break;
        case K::Double: *static_cast<double*>(f.ptr) += 1.5; break;
        case K::String: *static_cast<std::string*>(f.ptr) += "~copied"; break;
        case K::Vec2: *static_cast<engine::Vec2*>(f.ptr) = shifted(*static_cast<engine::Vec2*>(f.ptr)); break;
        case K::Vec3: *static_cast<engine::Vec3*>(f.ptr) = shifted(*static_cast<engine::Vec3*>(f.ptr)); break;
        case K::Vec4: *static_cast<engine::Vec4*>(f.ptr) = shifted(*static_cast<engine::Vec4*>(f.ptr)); break;
        case K::Color: {
            auto& c = *static_cast<engine::Color*>(f.ptr);
            // The channels also move by different steps. Alpha goes down instead of up, so an
            // opaque 1 becomes 0.5.
            c = engine::Color{c.r + 0.25f, c.g + 0.5f, c.b + 0.75f, c.a - 0.5f};
            break;
        }
        case K::Quat: {
            auto& q = *static_cast<engine::Quat*>(f.ptr);
            // The factor has unit length (0.75 + 0.25 = 1), so the product is another rotation and
            // the length of q is kept.
            q = q * engine::Quat(0.8660254f, 0.5f, 0.0f, 0.0f);
            break;
        }
        // Only the number matters here: it is compared as a number later, and nothing checks that
        // it names an enumerator.
        case K::Enum: f.set_enum_value(f.enum_value() + 1); break;
        case K::Ref:
            // The whole pool object is offered, not a chosen component. A false result means
            // nothing on it suits the target type, and the failure names that type.
            if (!f.ref_ops().assign(f.ptr, pool))
                ADD_FAILURE() << where << ": nothing registered is a " << engine::registry::demangle(f.ref_ops().target());
            break;
        case K::List: {
            auto& ops = f.list_ops();
            // Going one above the default size means that a list that starts empty still has an
            // element to compare.
            std::size_t n = ops.size(f.ptr) + 1;
            // Resize before taking element addresses, since growing a list may move what it
            // already holds.
            ops.resize(f.ptr, n);
            for (std::size_t i = 0; i < n; ++i)
                make_unusual(ops.element(f.ptr, i), pool, where + "[" + std::to_string(i) + "]", depth + 1);
            break;
        }
        case K::Record:
            if (depth > 4) break;  // a record that holds itself ends somewhere
            for (auto& nf : fields_of(f)) make_unusual(nf.ref, pool, where + "." + nf.name, depth + 1);
            break;
        case K::Custom: {
            // An empty error text means success. The second test catches a kind that accepts the
            // name but still writes out null: the original and the copy would then match without
            // anything having been copied.
            std::string error = f.custom_ops().from_json(f.ptr, engine::Json("CopyCheck"));
            if (!error.empty() || f.custom_ops().to_json(f.ptr) == engine::Json(nullptr))
                ADD_FAILURE() << where << ": the " << f.custom_ops().type_name
                              << " kind takes no name; give it a value of its own here (" << error << ")";
            break;
        }
    }
}

// The first field (by path) where the copy differs, or empty.
std::string first_difference(const FieldRef& a, const FieldRef& b, const std::string& where, int depth = 0) {
    // Turns a comparison into the result form: empty when equal, the path when not. Floating-point
    // values are compared exactly, because a copy does no arithmetic that would call for a
    // tolerance.
    auto same = [&](bool equal) { return equal ? std::string() : where; };
    switch (a.kind) {
        case K::Bool: return same(*static_cast<bool*>(a.ptr) == *static_cast<bool*>(b.ptr));
        case K::Int: return same(*static_cast<int*>(a.ptr) == *static_cast<int*>(b.ptr));
        case K::Int64: return same(*static_cast<long long*>(a.ptr) == *static_cast<long long*>(b.ptr));
        case K::Float: return same(*static_cast<float*>(a.ptr) == *static_cast<float*>(b.ptr));
        case K::Double: return same(*static_cast<double*>(a.ptr) == *static_cast<double*>(b.ptr));
        case K::String: return same(*static_cast<std::string*>(a.ptr) == *static_cast<std::string*>(b.ptr));
        case K::Vec2: return same(*static_cast<engine::Vec2*>(a.ptr) == *static_cast<engine::Vec2*>(b.ptr));
        case K::Vec3: return same(*static_cast<engine::Vec3*>(a.ptr) == *static_cast<engine::Vec3*>(b.ptr));
        case K::Vec4: return same(*static_cast<engine::Vec4*>(a.ptr) == *static_cast<engine::Vec4*>(b.ptr));
        case K::Color: return same(*static_cast<engine::Color*>(a.ptr) == *static_cast<engine::Color*>(b.ptr));
        case K::Quat: return same(*static_cast<engine::Quat*>(a.ptr) == *static_cast<engine::Quat*>(b.ptr));
        case K::Enum: return same(a.enum_value() == b.enum_value());
        // Compares identity, not content: both sides must point at the very same object in the
        // pool.
        case K::Ref: return same(a.ref_ops().get(a.ptr) == b.ref_ops().get(b.ptr));
        // Custom kinds are compared through their JSON form, so a difference that to_json does not
        // write is not seen here.
        case K::Custom: return same(a.custom_ops().to_json(a.ptr) == b.custom_ops().to_json(b.ptr));
        case K::List: {
            std::size_t n = a.list_ops().size(a.ptr);
            // Lengths must agree before the loop, which indexes both lists up to the size of the
            // first.
            if (b.list_ops().size(b.ptr) != n) return where + " (length)";
            for (std::size_t i = 0; i < n; ++i) {
                auto d = first_difference(a.list_ops().element(a.ptr, i), b.list_ops().element(b.ptr, i),
                                          where + "[" + std::to_string(i) + "]", depth + 1);
                if (!d.empty()) return d;
            }
            return {};
        }
        case K::Record: {
            // The same limit as in make_unusual. Both lists and records add to the depth, so the
            // two walks stop at the same level and nothing is compared that was not first changed.
            if (depth > 4) return {};
            auto fa = fields_of(a), fb = fields_of(b);
            if (fa.size() != fb.size()) return where + " (fields)";
            for (std::size_t i = 0; i < fa.size(); ++i) {
                auto d = first_difference(fa[i].ref, fb[i].ref, where + "." + fa[i].name, depth + 1);
                if (!d.empty()) return d;
            }
            return {};
        }
    }
    return {};
}

}  // namespace

// For one type at a time, a template is built, changed through its field refs, instantiated, and
// compared with the result field by field. The pool is made first because those refs need
// something to point at, and it stays alive through the whole loop.
TEST(ComponentCopies, EveryRegisteredTypeCopiesEveryDescribedField) {
    engine::testing::Sim sim;
    auto& rt = sim.runtime();
    const auto names = engine::registry::names();
    // The main loop only sees what is registered, so a type missing from the registry would be
    // passed over in silence. These names must be present before the loop means anything.
    for (const char* expected : {"AudioSource", "Animator", "Animation", "PlayableDirector", "VideoPlayer",
                                 "Rigidbody", "NavMeshAgent", "GlobalGameManager"})
        ASSERT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

    engine::GameObject* pool = engine::templates::create("Pool");
    for (const auto& name : names)
        if (name != "Transform") pool->add_component(engine::registry::find(name)->create());

    int checked = 0;
    for (const auto& name : names) {
        if (name == "Transform") continue;  // every object has its own; instantiate copies its values
        const engine::registry::TypeInfo* info = engine::registry::find(name);
        engine::GameObject* tmpl = engine::templates::create("Copy " + name);
        engine::Component* original = tmpl->add_component(info->create());
        // These refs lead into the original itself. Changing them changes the template, and the
        // same list is read again after the copy is made, as the expected side.
        auto fields = engine::list_fields(*original);
        for (auto& nf : fields) make_unusual(nf.ref, pool, name + "." + nf.name);
        // The enabled flag is not reached through the field list, so it is switched off here and
        // checked on its own below.
        if (auto* b = original->as_behaviour()) b->set_enabled(false);

        rt.begin_building();  // the copy stays asleep: its hooks must not change what is compared
        engine::GameObject* copy = engine::instantiate(tmpl);
        rt.end_building();
        // Two components are expected: the object's own Transform at index 0 and the copied one at
        // index 1, which the next line takes.
        ASSERT_EQ(copy->components().size(), 2u) << name;
        engine::Component* made = copy->components()[1].get();
        // Equal dynamic types make it sound to pair the two field lists by index further down.
        ASSERT_TRUE(typeid(*made) == typeid(*original)) << name;
        auto copied = engine::list_fields(*made);
        ASSERT_EQ(copied.size(), fields.size()) << name;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::string d = first_difference(fields[i].ref, copied[i].ref, name + "." + fields[i].name);
            EXPECT_TRUE(d.empty()) << "the copy lost " << d;
        }
        if (auto* b = made->as_behaviour()) {
            EXPECT_FALSE(b->enabled()) << name << ": the enabled flag";
        }
        engine::destroy_immediate(copy);
        engine::destroy_immediate(tmpl);
        ++checked;
    }
    // A floor on the count, so that a registry left nearly empty cannot let the test pass by
    // looping over almost nothing.
    EXPECT_GT(checked, 100);
}
