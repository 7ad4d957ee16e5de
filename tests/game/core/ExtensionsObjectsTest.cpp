/*
 * Runs the helpers that act on live objects inside a simulated engine: activation, world and local
 * placement, arc checks, debug lines and component lookup. Most tests build their own Sim first,
 * because the objects are created through it, and many read the result back from the object
 * afterwards. Positions are chosen so that local and world values, or kept and changed axes, can't
 * be mistaken for one another.
 */
#include <gtest/gtest.h>

#include "ExtensionsTestSupport.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Registry.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/extensions/AssortedExtensions.hpp"
#include "game/core/extensions/ColorExtensions.hpp"
#include "game/core/extensions/ComponentExtensions.hpp"
#include "game/core/extensions/CustomUtliity.hpp"

using namespace VantaTechnologyLibrary::Extensions;
using engine::Vec3;
using engine::testing::Sim;

namespace {
struct ExtensionsProbe : engine::Behaviour {};
ENGINE_COMPONENT(ExtensionsProbe)
}  // namespace

TEST(ExtensionsObjects, ActivationHelpers) {
    Sim sim;
    auto* a = sim.object("A");
    auto* b = sim.object("B");
    b->set_active(false);
    AssortedExtensions::ReplaceObjectWIthOther(a, b);
    EXPECT_FALSE(a->active_self());
    EXPECT_TRUE(b->active_self());
    AssortedExtensions::SetActiveFalse(b);
    EXPECT_FALSE(b->active_self());
    AssortedExtensions::SetActiveTrue(a);
    EXPECT_TRUE(a->active_self());
    // b was switched off above, so finding it active shows that the second half still runs when
    // the first object is null.
    AssortedExtensions::ReplaceObjectWIthOther(nullptr, b);  // a missing object is skipped
    EXPECT_TRUE(b->active_self());
}

TEST(ExtensionsObjects, PositionHelpersWorkInWorldSpace) {
    Sim sim;
    auto* parent = sim.object("Parent");
    parent->transform()->set_position({100, 0, 0});
    auto* child = parent->create_child("Child");
    child->transform()->set_local_position({1, 2, 3});

    // The child is at world (101, 2, 3). Writing 50 to the world x leaves its local x at -50; a
    // helper that wrote the local value would put it at world x 150.
    AssortedExtensions::ChangePositionOnOnlyOneAxis(child->transform(), 50, Axis::x);
    expect_near(child->transform()->position(), {50, 2, 3});
    AssortedExtensions::ChangePositionOnAllAxisExcept(child->transform(), {7, 8, 9}, Axis::y);
    expect_near(child->transform()->position(), {7, 2, 9});

    auto* other = sim.object("Other");
    other->transform()->set_position({-1, -2, -3});
    AssortedExtensions::TakeSamePositionAs(child->transform(), other->transform());
    expect_near(child->transform()->position(), {-1, -2, -3});
}

TEST(ExtensionsObjects, CopyTransformValuesTakesLocalOrWorldValues) {
    Sim sim;
    auto* source = sim.object("Source")->create_child("Inner");
    source->transform()->parent()->set_position({10, 0, 0});
    source->transform()->set_local_position({1, 0, 0});
    source->transform()->set_local_euler_angles({0, 90, 0});

    auto* local = sim.object("Local");
    // The last argument selects local values. The copy has no parent, so a local x of 1 is also
    // its world x, while the world branch below yields 10 + 1 = 11.
    AssortedExtensions::CopyTransformValuesFrom(local->transform(), source->transform(), true);
    expect_near(local->transform()->position(), {1, 0, 0});
    EXPECT_NEAR(local->transform()->euler_angles().y, 90, 1e-3f);

    auto* world = sim.object("World");
    AssortedExtensions::CopyTransformValuesFrom(world->transform(), source->transform(), false);
    expect_near(world->transform()->position(), {11, 0, 0});

    CustomUtliity::SetLocalPosition(world, {4, 5, 6}, {0, 0, 45});
    expect_near(world->transform()->local_position(), {4, 5, 6});
    EXPECT_NEAR(world->transform()->local_euler_angles().z, 45, 1e-3f);
}

// The angle is the full width of the arc and the target lies 30 degrees off centre: 61 reaches
// 30.5 and includes it, 59 reaches 29.5 and does not. Exactly 60 has no row, as rounding could
// decide it.
TEST(ExtensionsObjects, ForwardArcIsHalfTheAngleEitherSide) {
    Sim sim;
    auto* viewer = sim.object("Viewer");
    auto* target = sim.object("Target");
    // 30 degrees to the right of forward (+Z).
    target->transform()->set_position(AssortedExtensions::DirFromAngle(30) * 10.0f);
    struct Case {
        float angle;
        bool within;
    } cases[] = {{90, true}, {61, true}, {59, false}, {0, false}};
    for (auto c : cases)
        EXPECT_EQ(AssortedExtensions::IsTargetTransformWithinForwardArc(viewer->transform(),
                                                                        target->transform(), c.angle),
                  c.within)
            << c.angle;
}

TEST(ExtensionsObjects, CrossMarkDrawsThreeCentredLines) {
    Sim sim;
    auto* marker = sim.object("Marker");
    marker->transform()->set_euler_angles({0, 90, 0});  // forward is +X
    engine::debug::start_recording();
    engine::Color red{1, 0, 0, 1};
    // The size is the whole length of a line, so 2 reaches 1 to each side of (1, 1, 1). The first
    // line follows the marker's forward axis and the second the vertical; the third is checked
    // only for length and colour.
    AssortedExtensions::DrawCrossMark({1, 1, 1}, marker->transform(), red, 2);
    const auto& lines = engine::debug::recorded();
    // A wrong count ends the test here, since the indexing below could read past the end.
    ASSERT_EQ(lines.size(), 3u);
    expect_near(lines[0].from, {0, 1, 1});
    expect_near(lines[0].to, {2, 1, 1});
    expect_near(lines[1].from, {1, 0, 1});
    expect_near(lines[1].to, {1, 2, 1});
    for (const auto& l : lines) {
        EXPECT_EQ(l.color, red);
        EXPECT_NEAR(engine::distance(l.from, l.to), 2, 1e-4f);
    }
    engine::debug::stop_recording();
    AssortedExtensions::DrawCrossMark({1, 1, 1}, marker->transform(), red, 2);
    EXPECT_EQ(engine::debug::recorded().size(), 3u) << "nothing is kept while nobody records";
}

TEST(ExtensionsObjects, ComponentLookUpsAddOnlyWhenMissing) {
    Sim sim;
    auto* go = sim.object("Holder");
    EXPECT_FALSE(ObjectExtensions::HasComponent<ExtensionsProbe>(go));
    auto* probe = ObjectExtensions::GetOrAddComponent<ExtensionsProbe>(go);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(ObjectExtensions::GetOrAddComponent<ExtensionsProbe>(go), probe);
    EXPECT_TRUE(ObjectExtensions::HasComponent<ExtensionsProbe>(go));

    // A component can stand for its object, so the transform must lead to the probe that was added
    // through the object.
    const engine::Component* any = go->transform();
    EXPECT_EQ(ComponentExtensions::GetOrAddComponent<ExtensionsProbe>(any), probe);
    EXPECT_TRUE(ComponentExtensions::HasComponent<ExtensionsProbe>(any));
    // AddComponent does not look for an existing one, which leaves two probes on the object.
    auto* second = ComponentExtensions::AddComponent<ExtensionsProbe>(any);
    EXPECT_NE(second, probe);
    EXPECT_EQ(go->get_components<ExtensionsProbe>().size(), 2u);
    EXPECT_EQ(ObjectExtensions::GetOrAddComponent<ExtensionsProbe>(nullptr), nullptr);
}

TEST(ExtensionsObjects, WithAlphaReplacesOnlyTheAlpha) {
    EXPECT_EQ(ColorExtensions::withAlpha({0.1f, 0.2f, 0.3f, 1}, 0.25f),
              (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));
}
