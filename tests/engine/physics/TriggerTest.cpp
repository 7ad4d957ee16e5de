#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "tests/engine/physics/PhysicsFixtures.hpp"

using namespace physics_test;
using engine::testing::Sim;

namespace {

// A static trigger volume at the origin and a kinematic car body driving through it along +X.
struct TriggerTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still reports exits
    Sim sim;
    engine::GameObject* zone = nullptr;
    engine::GameObject* car = nullptr;
    engine::BoxCollider* zone_box = nullptr;
    engine::BoxCollider* car_box = nullptr;
    engine::Rigidbody* car_body = nullptr;
    Mover* mover = nullptr;

    void SetUp() override {
        zone = object_at(sim, "Zone", {0, 0, 0});
        zone_box = box(zone, {2, 2, 2}, true);
        zone->add_component<Recorder>()->log = &log;
        car = object_at(sim, "Car", {-4, 0, 0});
        car_body = body(car, /*kinematic=*/true);
        car_box = box(car, {1, 1, 1});
        car->add_component<Recorder>()->log = &log;
        mover = car->add_component<Mover>();
    }
    void park_car_inside() {
        car->transform()->set_position({0, 0, 0});
        sim.run_for(0.1);
        ASSERT_EQ(count_of(log, "Zone trigger_enter Car"), 1);
        log.clear();
    }
};

// Registered listeners of one hook each: the world reads from the registry which hooks a type has.
struct CountsStays : engine::Behaviour {
    int stays = 0;
    void on_trigger_stay(engine::Collider&) override { ++stays; }
};
struct CountsEnterAndExit : engine::Behaviour {
    int enters = 0, exits = 0;
    void on_trigger_enter(engine::Collider&) override { ++enters; }
    void on_trigger_exit(engine::Collider&) override { ++exits; }
};

}  // namespace

ENGINE_COMPONENT(CountsStays)
ENGINE_COMPONENT(CountsEnterAndExit)

// A side that only wants the start and the end of a pair is not called at every step; one that wants
// the stays gets every one, whatever the other side wants.
TEST(TriggerHooks, EachSideGetsTheHooksItsBehavioursHave) {
    Sim sim;
    auto* zone = object_at(sim, "Zone", {0, 0, 0});
    box(zone, {2, 2, 2}, true);
    auto* stays = zone->add_component<CountsStays>();
    auto* car = object_at(sim, "Car", {-4, 0, 0});
    body(car, /*kinematic=*/true);
    box(car, {1, 1, 1});
    auto* ends = car->add_component<CountsEnterAndExit>();
    int inside = 0;  // steps that end with the car in the zone
    for (int i = 0; i < 100; ++i) {
        car->transform()->set_position({-4.0f + 0.13f * static_cast<float>(i), 0, 0});
        sim.runtime().step(sim.runtime().time_state().fixed_delta);
        inside += std::abs(car->transform()->position().x) < 1.5f;
    }
    EXPECT_EQ(ends->enters, 1);
    EXPECT_EQ(ends->exits, 1);
    EXPECT_EQ(stays->stays, inside);
}

TEST_F(TriggerTest, KinematicCarDrivingThroughAStaticZoneEntersStaysAndExitsOnce) {
    mover->velocity = {5, 0, 0};  // 8 units of travel in 1.6 s: in at x = -1.5, out at x = 1.5
    sim.run_for(2.0);

    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Zone trigger_enter Car");
    EXPECT_EQ(count_of(log, "Zone trigger_enter Car"), 1);
    EXPECT_EQ(count_of(log, "Car trigger_enter Zone"), 1);
    EXPECT_EQ(count_of(log, "Zone trigger_exit Car"), 1);
    EXPECT_EQ(count_of(log, "Car trigger_exit Zone"), 1);
    EXPECT_EQ(log.back(), "Car trigger_exit Zone");
    // 3 units inside at 5 units a second, a fixed step every 0.02 s: about 30 steps of stay.
    int stays = count_of(log, "Zone trigger_stay Car");
    EXPECT_GE(stays, 28);
    EXPECT_LE(stays, 32);
    EXPECT_EQ(stays, count_of(log, "Car trigger_stay Zone"));
    EXPECT_EQ(engine::PhysicsWorld::current().pair_count(), 0u);
}

TEST_F(TriggerTest, StayIsRaisedInTheStepOfEnterAndEveryStepAfter) {
    park_car_inside();
    const long long before = sim.runtime().time_state().fixed_step_count;
    sim.run_for(0.5);
    const long long steps = sim.runtime().time_state().fixed_step_count - before;
    EXPECT_EQ(count_of(log, "Zone trigger_stay Car"), steps);
    EXPECT_EQ(count_of(log, "Zone trigger_enter Car"), 0);
}

TEST_F(TriggerTest, LeavingTheWorldRaisesExitAtOnceOnBothSidesAndComingBackEntersAgain) {
    struct Case {
        const char* name;
        std::function<void(TriggerTest&)> leave;
        std::function<void(TriggerTest&)> back;
    };
    const std::vector<Case> cases = {
        {"car deactivated", [](TriggerTest& t) { t.car->set_active(false); },
         [](TriggerTest& t) { t.car->set_active(true); }},
        {"car collider disabled", [](TriggerTest& t) { t.car_box->set_enabled(false); },
         [](TriggerTest& t) { t.car_box->set_enabled(true); }},
        {"zone deactivated", [](TriggerTest& t) { t.zone->set_active(false); },
         [](TriggerTest& t) { t.zone->set_active(true); }},
        {"zone collider disabled", [](TriggerTest& t) { t.zone_box->set_enabled(false); },
         [](TriggerTest& t) { t.zone_box->set_enabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        park_car_inside();
        c.leave(*this);
        EXPECT_EQ(log, (std::vector<std::string>{"Zone trigger_exit Car", "Car trigger_exit Zone"}));
        log.clear();
        sim.run_for(0.2);
        EXPECT_TRUE(log.empty());
        c.back(*this);
        sim.run_for(0.1);
        EXPECT_EQ(count_of(log, "Zone trigger_enter Car"), 1);
        car->transform()->set_position({-4, 0, 0});
        sim.run_for(0.1);
    }
}

TEST_F(TriggerTest, DestroyingTheCarInsideEndsTheOccupancy) {
    park_car_inside();
    engine::destroy(car);
    sim.step();
    EXPECT_EQ(count_of(log, "Zone trigger_exit Car"), 1);
    log.clear();
    sim.run_for(0.2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine::PhysicsWorld::current().pair_count(), 0u);
}

TEST_F(TriggerTest, ACallbackThatSwitchesTheZoneOffEndsThePairWithoutFurtherStays) {
    // The quest point's pattern: the first stay deactivates the volume's own object.
    struct SwitchOff : engine::Behaviour {
        int stays = 0;
        void on_trigger_stay(engine::Collider&) override {
            ++stays;
            game_object()->set_active(false);
        }
    };
    auto* off = zone->add_component<SwitchOff>();
    car->transform()->set_position({0, 0, 0});
    sim.run_for(0.5);
    EXPECT_EQ(off->stays, 1);
    EXPECT_EQ(count_of(log, "Zone trigger_enter Car"), 1);
    EXPECT_EQ(count_of(log, "Car trigger_exit Zone"), 1);
    EXPECT_EQ(engine::PhysicsWorld::current().pair_count(), 0u);
}

TEST_F(TriggerTest, PairsOfOneStepAreRaisedInTheCreationOrderOfTheirColliders) {
    // A second zone made after the car: the older zone's pair comes first, though it is the later one
    // on the car's path.
    auto* second = object_at(sim, "Second", {-2.5f, 0, 0});
    box(second, {2, 2, 2}, true);
    second->add_component<Recorder>()->log = &log;
    zone->transform()->set_position({-1.0f, 0, 0});
    car->transform()->set_position({-1.75f, 0, 0});  // inside both
    sim.run_for(0.05);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"Zone trigger_enter Car", "Car trigger_enter Zone",
                                        "Zone trigger_stay Car", "Car trigger_stay Zone"}));
    EXPECT_EQ(count_of(log, "Second trigger_enter Car"), 1);
}

TEST(TriggerRules, WhoMeetsWhom) {
    struct Case {
        const char* name;
        bool a_trigger;
        int a_body;  // 0 none, 1 kinematic, 2 dynamic
        bool b_trigger;
        int b_body;
        const char* expected;  // first callback on A, or "" for none
    };
    const std::vector<Case> cases = {
        {"static trigger, kinematic body", true, 0, false, 1, "A trigger_enter B"},
        {"kinematic trigger, static collider", true, 1, false, 0, "A trigger_enter B"},
        {"static trigger, static collider", true, 0, false, 0, ""},
        {"static trigger, static trigger", true, 0, true, 0, ""},
        {"kinematic trigger, kinematic trigger", true, 1, true, 1, "A trigger_enter B"},
        {"kinematic body, static collider", false, 1, false, 0, ""},
        {"kinematic body, kinematic body", false, 1, false, 1, ""},
        {"dynamic body, static collider", false, 2, false, 0, "A collision_enter B"},
        {"dynamic body, kinematic body", false, 2, false, 1, "A collision_enter B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Sim sim;
        auto make = [&](const char* name, bool trigger, int kind, const Vec3& at) {
            auto* go = object_at(sim, name, at);
            if (kind) body(go, kind == 1, /*gravity=*/false);
            box(go, {1, 1, 1}, trigger);
            go->add_component<Recorder>()->log = &log;
            return go;
        };
        make("A", c.a_trigger, c.a_body, {0, 0, 0});
        make("B", c.b_trigger, c.b_body, {0.5f, 0, 0});
        sim.run_for(0.1);
        std::string first;
        for (const auto& l : log)
            if (l.rfind("A ", 0) == 0) {
                first = l;
                break;
            }
        EXPECT_EQ(first, c.expected);
    }
}

TEST(TriggerCompound, AChildTriggerOfABodyReportsToItsObjectAndToTheBodysObject) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still reports exits
    Sim sim;
    auto* car = object_at(sim, "Car", {0, 0, 0});
    body(car, /*kinematic=*/true);
    box(car, {1, 1, 1});
    car->add_component<Recorder>()->log = &log;
    auto* sensor = car->create_child("Sensor");
    sensor->transform()->set_local_position({0, 0, 1.2f});  // overlaps the car's own box
    auto* sensor_box = box(sensor, {1, 1, 2}, true);
    sensor->add_component<Recorder>()->log = &log;
    auto* other = object_at(sim, "Other", {0, 0, 10});
    body(other, /*kinematic=*/true);
    box(other, {1, 1, 1});

    EXPECT_EQ(sensor_box->attached_rigidbody(), car->get_component<engine::Rigidbody>());
    // The sensor follows the car: drive the car until the other body is in front of it.
    car->transform()->set_position({0, 0, 7.5f});
    sim.run_for(0.05);
    EXPECT_EQ(count_of(log, "Sensor trigger_enter Other"), 1);
    EXPECT_EQ(count_of(log, "Car trigger_enter Other"), 1);
    // Colliders of one body never meet: the car's own box overlaps its sensor without a callback.
    EXPECT_EQ(count_of(log, "Sensor trigger_enter Car"), 0);
}

// Two unit cubes turned edge-on to each other: the zone about Z (a ridge along Z on top), the car
// about X (a ridge along X underneath), the car straight above. Every face of either box overlaps the
// other's shadow long before the ridges meet, at a height of 2 x 0.707: only the test across both
// ridges tells a near miss from a touch.
TEST(TriggerOverlap, TurnedBoxesMeetWhereTheirEdgesTouch) {
    struct Case {
        float height;
        bool inside;
    };
    const Case cases[] = {{1.5f, false}, {1.43f, false}, {1.40f, true}, {1.0f, true}, {0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        std::vector<std::string> log;
        Sim sim;
        auto* zone = object_at(sim, "Zone", {0, 0, 0});
        zone->transform()->set_rotation(engine::euler({0, 0, 45}));
        box(zone, {1, 1, 1}, true);
        zone->add_component<Recorder>()->log = &log;
        auto* car = object_at(sim, "Car", {0, c.height, 0});
        car->transform()->set_rotation(engine::euler({45, 0, 0}));
        body(car, /*kinematic=*/true);
        box(car, {1, 1, 1});
        sim.run_for(0.05);
        EXPECT_EQ(count_of(log, "Zone trigger_enter Car"), c.inside ? 1 : 0);
    }
}
