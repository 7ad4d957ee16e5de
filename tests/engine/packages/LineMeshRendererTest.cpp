/*
 * Checks how a LineMeshRenderer turns its list of points into the positions it draws. Points are
 * only stored when added or cleared; the drawn line follows on the next step after set_dirty(), or
 * at once through rebuild(). The tests compare positions and the rebuild count.
 */
#include <gtest/gtest.h>

#include "engine/packages/linemesh/LineMeshRenderer.hpp"
#include "engine/testing/Sim.hpp"

using engine::LinePoint;
using engine::Vec3;
using engine::testing::Sim;

TEST(LineMesh, ChangesShowOnlyAfterTheLineIsMarkedDirty) {
    Sim sim;
    auto* line = sim.add<engine::LineMeshRenderer>("Route");
    line->add_point({{0, 0, 0}, 2, {1, 1, 1, 1}, 0});
    line->add_point({{0, 0, 10}, 2, {1, 1, 1, 1}, 0});
    sim.step();
    EXPECT_TRUE(line->positions.empty());
    EXPECT_EQ(line->rebuild_count(), 0);

    line->set_dirty();
    sim.step();
    EXPECT_EQ(line->positions, (std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}}));
    EXPECT_FLOAT_EQ(line->start_width, 2.0f);
    EXPECT_EQ(line->rebuild_count(), 1);

    // Cleared without marking: the drawn line stays, and nothing is rebuilt frame after frame.
    line->clear_points();
    // Several frames, so that a rebuild repeated on each of them would show in the count.
    sim.frames(5);
    EXPECT_EQ(line->positions.size(), 2u);
    EXPECT_EQ(line->rebuild_count(), 1);
    line->set_dirty();
    sim.step();
    EXPECT_TRUE(line->positions.empty());
}

TEST(LineMesh, RoundedCornersCurveWithinTheWidthAndKeepTheEnds) {
    struct Case {
        int roundness;
        std::size_t drawn;  // points of the drawn line
    };
    // The two ends are always drawn. A sharp corner adds one point, a rounded one its roundness
    // plus two: 2 + 1 = 3, 2 + 3 = 5 and 2 + 6 = 8.
    for (const Case& k : {Case{0, 3}, Case{1, 5}, Case{4, 8}}) {
        Sim sim;
        auto* line = sim.add<engine::LineMeshRenderer>("Route");
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0, 0, 10}, Vec3{10, 0, 10}}) line->add_point({p, 2, {}, k.roundness});
        line->rebuild();
        ASSERT_EQ(line->positions.size(), k.drawn) << "roundness " << k.roundness;
        EXPECT_EQ(line->positions.front(), Vec3(0, 0, 0));
        EXPECT_EQ(line->positions.back(), Vec3(10, 0, 10));
        for (const Vec3& p : line->positions) {
            // Every drawn point stays within the corner's reach of the two segments.
            EXPECT_TRUE(p.x <= 0.01f || p.z >= 10 - 2.01f) << p.x << "," << p.z;
        }
        if (k.roundness > 0) {
            EXPECT_EQ(line->positions[1], Vec3(0, 0, 8));  // cut back by the width
            // The far side of the corner, also cut back by the width of 2.
            EXPECT_EQ(line->positions[k.drawn - 2], Vec3(2, 0, 10));
        }
    }
}

TEST(LineMesh, FewerThanTwoPointsDrawNothing) {
    Sim sim;
    auto* line = sim.add<engine::LineMeshRenderer>("Route");
    // Filled beforehand so that an empty result proves rebuild() clears the old line and does not
    // merely skip the work.
    line->positions = {{1, 1, 1}, {2, 2, 2}};
    line->add_point({{0, 0, 0}, 1, {}, 2});
    line->rebuild();
    EXPECT_TRUE(line->positions.empty());
}
