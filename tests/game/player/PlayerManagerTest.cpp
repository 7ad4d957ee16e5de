#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"
#include "game/missions/FindAndDrawPath.hpp"
#include "game/player/PlayerManager.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;

namespace {

struct Scene {
    PlayerManager* manager;
    GameObject* character;
    std::vector<GameObject*> stuff;
    GameObject* marker;
    FindAndDrawPath* route;
};

// The manager with its character, two companions, a minimap marker and the route finder.
Scene gameplay(Sim& sim) {
    auto& rt = sim.runtime();
    rt.begin_building();
    Scene s{};
    auto* go = sim.object("PlayerManager");
    s.character = sim.object("Robot");
    s.stuff = {sim.object("RobotUi"), sim.object("Jetpack")};
    s.marker = sim.object("MinimapPlayer");
    s.route = sim.add<FindAndDrawPath>("PathFinder");
    s.manager = go->add_component<PlayerManager>();
    s.manager->animalController = s.character;
    for (auto* o : s.stuff) s.manager->animalStuff.emplace_back(o);
    s.manager->minimapPlayer = s.marker;
    s.manager->pathFinder = s.route;
    rt.end_building();
    for (GameObject* o : {go, s.character, s.stuff[0], s.stuff[1], s.marker, s.route->game_object()}) rt.wake(o);
    return s;
}

}  // namespace

TEST(PlayerManager, ClampAngleWrapsOnceAndPicksTheNearerEnd) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {350, -60, 60, -10},  // one turn down and inside
        {200, -60, 60, -60},  // -160 is 100 from -60 and 140 from 60
        {30, -60, 60, 30},    // inside already
        {180, -60, 60, 60},   // -180 is 120 from either end: the maximum wins
        {-300, 30, 90, 60},   // a positive range adds a turn
        {-100, 30, 90, 30},   // 260 after the turn: 130 from 30, 170 from 90
        {100, -60, -10, -10},  // a range below zero is only clamped
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PlayerManager::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in " << c.min << ".." << c.max;
}

TEST(PlayerManager, LookAtTargetTurnsOnlyAboutTheVerticalAxis) {
    Sim sim;
    auto s = gameplay(sim);
    s.manager->LookAtTarget();  // no target yet: nothing
    EXPECT_EQ(s.character->transform()->rotation(), engine::identity_rotation());

    auto* target = sim.object("Helicopter");
    target->transform()->set_position({10, 500, 10});
    s.route->target = target->transform();
    s.character->transform()->set_position({0, 2, 0});
    s.manager->LookAtTarget();
    const Vec3 f = s.character->transform()->forward();
    EXPECT_NEAR(f.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(f.y, 0.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.7071f, 1e-4f);
    EXPECT_NEAR(s.character->transform()->up().y, 1.0f, 1e-5f);

    // Straight overhead there is no heading: it stays as it is.
    target->transform()->set_position({0, 50, 0});
    const engine::Quat before = s.character->transform()->rotation();
    s.manager->LookAtTarget();
    EXPECT_EQ(s.character->transform()->rotation(), before);
}

TEST(PlayerManager, DisablingAllPlayersThenEnablingTheStuffLeavesTheCharacterOff) {
    Sim sim;
    auto s = gameplay(sim);
    s.manager->DisableAllPlayers();
    EXPECT_FALSE(s.character->active_self());
    EXPECT_FALSE(s.marker->active_self());
    for (auto* o : s.stuff) EXPECT_FALSE(o->active_self());

    s.manager->EnableAnimalStuff();
    EXPECT_FALSE(s.character->active_self());
    EXPECT_FALSE(s.marker->active_self());
    for (auto* o : s.stuff) EXPECT_TRUE(o->active_self()) << o->name();
}

// The city's player is its own companion: switched back on after a cutscene, during which traffic
// drove on through its place, it steps to the nearest clear place beside a car standing there, and
// stays put where nothing is.
TEST(PlayerManager, BackInPlayTheCharacterStepsOutOfACarStandingWhereItStood) {
    Sim sim;
    auto s = gameplay(sim);
    s.manager->animalStuff = {s.character};
    s.character->add_component<engine::Rigidbody>();
    s.character->add_component<engine::CapsuleCollider>()->center = {0, 1, 0};
    s.character->transform()->set_position({5, 0, 7});
    auto solid = [&sim](const char* name, Vec3 at, Vec3 size, bool moves) {
        auto* go = sim.object(name);
        go->transform()->set_position(at);
        if (moves) go->add_component<engine::Rigidbody>()->is_kinematic = true;
        auto* box = go->add_component<engine::BoxCollider>();
        box->size = size;
        box->center = {0, size.y / 2, 0};
    };
    s.manager->DisableAllPlayers();
    s.manager->EnableAnimalStuff();
    EXPECT_EQ(s.character->transform()->position(), Vec3(5, 0, 7));  // nothing there

    s.manager->DisableAllPlayers();
    solid("TrafficCar", {5, 0, 7}, {2, 1.5f, 4.5f}, true);            // a car drove into its place
    solid("Wall", {8, 0, 7}, {1, 4, 20}, false);                      // and a wall stands on the right
    sim.step();
    s.manager->EnableAnimalStuff();
    ASSERT_TRUE(s.character->active_self());
    const Vec3 at = s.character->transform()->position();
    EXPECT_TRUE(std::abs(at.x - 5) > 2.1f || std::abs(at.z - 7) > 3.3f) << at.x << ", " << at.z;  // clear of the car
    EXPECT_LT(at.x, 6.9f);                                              // not into the wall
    EXPECT_LT(engine::distance(at, Vec3(5, 0, 7)), 6.0f);               // near where it stood
    EXPECT_FLOAT_EQ(at.y, 0.0f);
}

TEST(PlayerManager, EnablingSetsTimeScaleAndBringsTheFirstFormToTheFront) {
    Sim sim;
    auto* parent = sim.object("Forms");
    auto* other = parent->create_child("Car");
    auto* first = parent->create_child("Robot");
    first->set_active(false);
    auto* spare = parent->create_child("Spare");
    spare->set_active(false);
    engine::time::set_time_scale(0);
    auto* manager = sim.object("PlayerManager")->add_component<PlayerManager>();
    manager->set_enabled(false);
    manager->animals = {first, spare};
    manager->set_enabled(true);
    EXPECT_EQ(engine::time::time_scale(), 1.0f);
    EXPECT_TRUE(first->active_self());
    EXPECT_EQ(first->transform()->sibling_index(), 0);
    EXPECT_EQ(other->transform()->sibling_index(), 1);
    EXPECT_FALSE(spare->active_self());  // only the first entry is touched
    EXPECT_EQ(PlayerManager::instance.get().get(), manager);

    // The last manager to wake is the one.
    auto* second = sim.object("PlayerManager2")->add_component<PlayerManager>();
    EXPECT_EQ(PlayerManager::instance.get().get(), second);
}

TEST(PlayerManager, PlacingTakesThePositionAndOnlyTheHeadingOfTheOther) {
    Sim sim;
    auto s = gameplay(sim);
    auto* to = sim.object("Car");
    to->transform()->set_local_euler_angles({10, 20, 30});
    auto* of = sim.object("Spawn");
    of->transform()->set_position({5, 1, -4});
    of->transform()->set_local_euler_angles({45, 90, 0});
    struct Case {
        bool car;
        float raise;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        to->transform()->set_local_euler_angles({10, 20, 30});
        if (c.car)
            s.manager->SetCarPositionAndRotation(to->transform(), of->transform());
        else
            s.manager->SetPositionRotation(to->transform(), of->transform());
        EXPECT_NEAR(engine::distance(to->transform()->position(), Vec3(5, 1 + c.raise, -4)), 0.0f, 1e-5f);
        EXPECT_LT(engine::angle(to->transform()->rotation(), engine::euler(10, 90, 30)), 0.01f);
    }
}

TEST(PlayerManager, TheMinimapMarkerGetsAValidRotationFromItsFourNumbers) {
    Sim sim;
    auto s = gameplay(sim);
    s.manager->ResetMiniMapPlayer();
    const engine::Quat q = s.marker->transform()->local_rotation();
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    const float n = std::sqrt(270.0f * 270.0f + 90.0f * 90.0f);
    EXPECT_NEAR(q.x, 270.0f / n, 1e-6f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    EXPECT_NEAR(q.z, -90.0f / n, 1e-6f);
    EXPECT_NEAR(q.w, 0.0f, 1e-6f);
}

TEST(PlayerManager, TheHealthOperationsDoNothing) {
    Sim sim;
    auto s = gameplay(sim);
    s.manager->ResetHealth();
    s.manager->ResurrectPlayer();
    EXPECT_EQ(s.manager->GetAnimalHealth(), 0.0f);
    EXPECT_TRUE(s.character->active_self());
}
