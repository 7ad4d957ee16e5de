/*
 * Checks the route finder against a small navigation world built for each test. The finder asks
 * for a path from source to target and writes points into a LineMeshRenderer, which turns them
 * into its drawn positions one frame later. The tests therefore read points for what the finder
 * wrote, and positions and rebuild_count for what the line took over. The refresh interval, the
 * switches and the disabling of the object are judged by how that count grows.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/nav/NavMeshSource.hpp"
#include "engine/nav/NavigationWorld.hpp"
#include "engine/packages/linemesh/LineMeshRenderer.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/missions/FindAndDrawPath.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;

namespace {

// The sizes used below fit a box centred on its object: ground 0.5 m thick at y = -0.25 has its
// top at y = 0, and the 3 m block at y = 1.5 stands on it.
GameObject* nav_box(Sim& sim, const char* name, const Vec3& at, const Vec3& size, bool obstacle = false) {
    auto* go = sim.object(name);
    go->transform()->set_position(at);
    auto* box = go->add_component<engine::NavMeshBox>();
    box->size = size;
    box->obstacle = obstacle;
    return go;
}

// Plain pointers to objects made in the Sim passed to yard, so a Route must not be used after that
// Sim is gone.
struct Route {
    FindAndDrawPath* finder;
    engine::LineMeshRenderer* line;
    GameObject* source;
    GameObject* target;
};

// 40 m of ground with a 4 m block in its middle and an island nothing reaches; the line and the
// finder as the gameplay scene has them.
Route yard(Sim& sim) {
    nav_box(sim, "Ground", {0, -0.25f, 0}, {40, 0.5f, 40});
    nav_box(sim, "Block", {0, 1.5f, 0}, {4, 3, 4}, true);
    // The ground ends at x = 20 and the island begins at x = 100, so no walkable surface joins
    // them.
    nav_box(sim, "Island", {110, -0.25f, 0}, {20, 0.5f, 20});
    Route r{};
    r.line = sim.add<engine::LineMeshRenderer>("RouteLine");
    r.source = sim.object("Player");
    r.target = sim.object("Goal");
    r.finder = sim.add<FindAndDrawPath>("PathFinder");
    r.finder->source = r.source->transform();
    r.finder->target = r.target->transform();
    return r;
}

// Reads the points the finder wrote, which are there a frame before the renderer's own positions.
std::vector<Vec3> drawn_points(const engine::LineMeshRenderer& line) {
    std::vector<Vec3> out;
    for (const auto& p : line.points) out.push_back(p.position);
    return out;
}

}  // namespace

TEST(FindAndDrawPath, DrawsTheRaisedSourceTheInnerCornersAndTheExactTarget) {
    struct Case {
        const char* what;
        Vec3 from, to;
        std::size_t corners;
    };
    // Four corners are the two ends plus two at the block; two corners are the ends alone, a
    // straight line.
    for (const Case& c : {Case{"round the block", {0.3f, 0, -10}, {-0.2f, 0, 10}, 4},
                          Case{"in the open", {-10, 0, -10}, {-10, 0, 10}, 2}}) {
        SCOPED_TRACE(c.what);
        Sim sim;
        auto r = yard(sim);
        r.source->transform()->set_position(c.from);
        r.target->transform()->set_position(c.to);
        engine::NavMeshPath expected;
        // Asks the navigation world directly, so the drawn line is compared with a real path and
        // the case is known to have the shape it names.
        ASSERT_TRUE(engine::nav::calculate_path(c.from, c.to, expected));
        ASSERT_EQ(expected.corners.size(), c.corners);

        r.finder->showPath = true;
        sim.step();
        // The first point comes from the source lifted by 0.1 m and the last from the target
        // itself, so the path's own end corners are left out. With four corners the loop adds
        // indices 1 and 2, with two it adds none.
        std::vector<Vec3> want{{c.from.x, c.from.y + 0.1f, c.from.z}};
        for (std::size_t i = 1; i + 1 < expected.corners.size(); ++i) want.push_back(expected.corners[i]);
        want.push_back(c.to);
        EXPECT_EQ(drawn_points(*r.line), want);
        EXPECT_TRUE(r.finder->PathFound());
        for (const auto& p : r.line->points) {
            EXPECT_FLOAT_EQ(p.width, 2.0f);
            EXPECT_EQ(p.roundness, 2);
            EXPECT_EQ(p.color, (engine::Color{1, 1, 1, 1}));
        }
        // Drawn at the end of the frame; the line shows it from the next one on.
        EXPECT_EQ(r.line->rebuild_count(), 0);
        sim.step();
        ASSERT_EQ(r.line->rebuild_count(), 1);
        EXPECT_EQ(r.line->positions.front(), want.front());
        EXPECT_EQ(r.line->positions.back(), want.back());
    }
}

TEST(FindAndDrawPath, RefreshesEveryHalfSecondAndKeepsTheRouteDrawnBetween) {
    Sim sim;
    auto r = yard(sim);
    r.source->transform()->set_position({-10, 0, -10});
    r.target->transform()->set_position({10, 0, -10});
    r.finder->showPath = true;
    // The first frame writes the points and the second rebuilds the line from them.
    sim.frames(2);
    EXPECT_EQ(r.line->rebuild_count(), 1);
    // 0.45 s stays inside the half-second interval and the next 0.1 s passes it. A further 1.5 s
    // holds three refreshes, taking the count from 2 to 5.
    sim.run_for(0.45);
    EXPECT_EQ(r.line->rebuild_count(), 1);
    sim.run_for(0.1);
    EXPECT_EQ(r.line->rebuild_count(), 2);
    sim.run_for(1.5);
    EXPECT_EQ(r.line->rebuild_count(), 5);

    // Switched off by a part: the last route stays on screen, nothing more is asked.
    r.finder->TogglePathRendering(false);
    sim.run_for(2.0);
    EXPECT_EQ(r.line->rebuild_count(), 5);
    EXPECT_FALSE(r.line->positions.empty());

    // Reset at quest completion: the drawn route goes.
    r.finder->ResetPathRendering();
    sim.step();
    EXPECT_FALSE(r.finder->showPath);
    EXPECT_TRUE(r.line->positions.empty());
}

TEST(FindAndDrawPath, AnUnreachableTargetDrawsNothingAndIsAskedAgainEveryFrame) {
    Sim sim;
    auto r = yard(sim);
    r.source->transform()->set_position({-10, 0, -10});
    r.target->transform()->set_position({110, 0, 0});  // the island
    r.finder->showPath = true;
    sim.run_for(1.0);
    EXPECT_FALSE(r.finder->PathFound());
    EXPECT_TRUE(r.line->points.empty());
    EXPECT_EQ(r.line->rebuild_count(), 0);
    // Reachable again: drawn in the very next frame, not half a second later.
    r.target->transform()->set_position({10, 0, 10});
    sim.step();
    EXPECT_TRUE(r.finder->PathFound());
    EXPECT_FALSE(r.line->points.empty());
}

TEST(FindAndDrawPath, TheTuningButtonsStopAtTheirLimits) {
    struct Case {
        float start;
        bool increase;
        float expected;
        const char* shown;
    };
    // Three presses move the value by only 0.1 in all, from 1.95 to 2.05 or from 0.15 to 0.05, so
    // pressing on at the limit changes nothing. The label must follow with two decimals.
    for (const Case& c : {Case{1.95f, true, 2.05f, "2.05"}, Case{0.15f, false, 0.05f, "0.05"}}) {
        Sim sim;
        auto* text = sim.add<engine::ui::Text>("RefreshTime");
        auto* finder = sim.add<FindAndDrawPath>("PathFinder");
        finder->refershTimeText = text;
        finder->timeToRefreshPath = c.start;
        for (int i = 0; i < 3; ++i) c.increase ? finder->IncreaseRefreshTime() : finder->DecreaseRefreshTime();
        EXPECT_NEAR(finder->timeToRefreshPath, c.expected, 1e-6f);
        EXPECT_EQ(text->text(), c.shown);
    }
}

TEST(FindAndDrawPath, DisablingClearsThePointsAndTheRoutineStopsWithTheObject) {
    Sim sim;
    auto r = yard(sim);
    r.source->transform()->set_position({-10, 0, -10});
    r.target->transform()->set_position({10, 0, 10});
    r.finder->showPath = true;
    sim.step();
    ASSERT_FALSE(r.line->points.empty());
    r.finder->game_object()->set_active(false);
    EXPECT_TRUE(r.line->points.empty());
    sim.run_for(1.0);
    // After the single step above the line had points but no rebuild yet, so the one rebuild
    // counted here is that of the emptied line.
    EXPECT_EQ(r.line->rebuild_count(), 1);
    r.finder->game_object()->set_active(true);  // enabled again: drawing again
    sim.frames(2);
    EXPECT_EQ(r.line->rebuild_count(), 2);
}
