/*
 * Checks which objective the arrow turns to. The first test sets out five candidates and switches
 * them off one by one, so the arrow has to move on in list order; the second shows that objects
 * which do not qualify leave its rotation alone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/packages/minimap/Minimap.hpp"
#include "engine/testing/Sim.hpp"
#include "game/missions/PointingArrow.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;

TEST(PointingArrow, TurnsToTheFirstObjectiveByNameOrder) {
    Sim sim;
    auto* arrow = sim.add<PointingArrow>("Arrow");
    // Each candidate stands in its own direction; the first in the order that exists wins.
    const std::vector<std::pair<const char*, Vec3>> candidates{
        {"AiRobot2(Clone)", {10, 0, 0}},      {"AiRobot1(Clone)", {-10, 0, 0}},
        {"ReachPointWater(Clone)", {0, 0, 10}}, {"ReachPoint(Clone)", {0, 0, -10}},
        {"ParkingPoint", {10, 0, 10}},
    };
    std::vector<GameObject*> objects;
    for (const auto& [name, at] : candidates) {
        auto* go = sim.object(name);
        go->transform()->set_position(at);
        objects.push_back(go);
    }
    // The last object is the ParkingPoint, which counts only with a map item, as the next test
    // shows.
    objects.back()->add_component<engine::MinimapItem>();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        sim.step();
        // The arrow stays at the origin, so a candidate's position also gives its direction: (10,
        // 0, 0) becomes (1, 0, 0).
        const Vec3 want = engine::normalized(candidates[i].second);
        EXPECT_LT(engine::distance(arrow->transform()->forward(), want), 1e-4f) << candidates[i].first;
        objects[i]->set_active(false);  // gone: the next one takes over
    }
}

TEST(PointingArrow, AParkingPointWithoutAMapItemOrNoObjectiveLeavesTheArrowAsItIs) {
    Sim sim;
    auto* arrow = sim.add<PointingArrow>("Arrow");
    // Points at neither object, so a turn to either would show.
    arrow->transform()->set_rotation(engine::euler(0, 33, 0));
    sim.object("ParkingPoint")->transform()->set_position({-10, 0, 0});
    sim.object("ReachPoint")->transform()->set_position({10, 0, 0});  // not a template's copy
    sim.frames(2);
    EXPECT_LT(engine::angle(arrow->transform()->rotation(), engine::euler(0, 33, 0)), 0.01f);
}
