/*
 * Exercises the traffic system piece by piece: points spread across their width, navigators choose
 * the next point, movers travel to it, and sensors, health and wheels react to players and damage.
 * Control passes through flags on shared components: a mover's ReachedDestination makes the
 * navigator pick a new point, and a sensor's Stop shows up as HurdleAhead and Stopped on the mover
 * and as WheelStop on the wheels. Tests therefore either set a flag by hand to isolate one
 * component or step the Sim and read the flags afterwards. Random choices are checked by counts
 * over many draws, and motion is compared with speed times frame length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.hpp"
#include "game/world/LifeParent.hpp"
#include "game/world/LifeSpawner.hpp"
#include "game/world/Nearness.hpp"
#include "tests/game/world/WorldFixtures.hpp"

using namespace world_test;
using engine::testing::Sim;

TEST(WayPoint, AWidthOfFourSpreadsPointsOverFourUnitsAcrossItsRightAxis) {
    Sim sim;
    auto* point = sim.add<WayPoint>("Point");
    point->transform()->set_position(Vec3(10, 0, 5));
    point->transform()->set_rotation(engine::euler(0, 90, 0));  // right axis along -z
    point->Width = 4;
    float lo = 10, hi = -10;
    for (int i = 0; i < 400; ++i) {
        const Vec3 d = point->GetPosition() - point->transform()->position();
        // Subtracting the part of the offset that lies along the right axis must leave nothing, so
        // the points sit on a line with no drift in height or depth.
        EXPECT_NEAR(engine::distance(d, point->transform()->right() * glm::dot(d, point->transform()->right())), 0, 1e-4f);
        const float across = glm::dot(d, point->transform()->right());
        lo = std::min(lo, across);
        hi = std::max(hi, across);
    }
    EXPECT_GE(lo, -2.0f);
    EXPECT_LE(hi, 2.0f);
    // If the points are spread evenly, each end strip of 0.2 units takes 5% of the draws. The
    // chance that 400 draws all miss one of them is 0.95 to the power of 400, about one in a
    // billion.
    EXPECT_LT(lo, -1.8f);
    EXPECT_GT(hi, 1.8f);
}

namespace {

// Holds raw pointers to objects that belong to the Sim, so a Junction must not be used after its
// Sim is gone.
struct Junction {
    std::vector<WayPoint*> road, first, second;
    WayPointNavigator* navigator;
    CharacterNavigationController* mover;
};

// A road whose first point has two branches, each a chain of its own.
Junction junction(Sim& sim) {
    Junction j;
    GameObject* net = sim.object("Net");
    j.road = chain(net, 3, Vec3(0, 0, 0));
    j.first = chain(net, 2, Vec3(20, 0, 0));
    j.second = chain(net, 2, Vec3(-20, 0, 0));
    j.road[0]->Branches = {j.first[0], j.second[0]};
    GameObject* car = sim.object("Car");
    j.mover = car->add_component<CharacterNavigationController>();
    j.mover->EngineRunning = false;
    j.navigator = car->add_component<WayPointNavigator>();
    j.navigator->Controller = j.mover;
    // The tests overwrite this starting point freely, since all the points of the three chains
    // stay reachable through the Junction.
    j.navigator->CurrentWayPoint = j.road[0];
    return j;
}

}  // namespace

TEST(WayPointNavigator, HalfTheArrivalsBranchAndAlwaysIntoTheFirstBranch) {
    Sim sim;
    engine::random::seed(3);
    Junction j = junction(sim);
    // One step lets the components start up before update is called directly in the loop.
    sim.step();
    int branched = 0;
    const int arrivals = 400;
    for (int i = 0; i < arrivals; ++i) {
        // Each round puts the navigator back at the junction and fakes an arrival, so the 400
        // choices do not depend on where the previous one led.
        j.navigator->CurrentWayPoint = j.road[0];
        j.mover->ReachedDestination = true;
        j.navigator->update();
        const WayPoint* now = j.navigator->CurrentWayPoint.get();
        EXPECT_NE(now, j.second[1]);
        // A branching arrival ends at the second point of the branch, not its first, within a
        // single update. The other outcome is the next point on the road, so the two are told
        // apart by the current point alone.
        if (now == j.first[1]) {
            ++branched;
            EXPECT_LT(engine::distance(j.mover->Destination, j.first[1]->transform()->position()), 0.51f);
        } else {
            EXPECT_EQ(now, j.road[1]);
        }
        EXPECT_FALSE(j.mover->ReachedDestination);
    }
    // The accepted range is 200 plus or minus 40. For 400 even choices the standard deviation is
    // 10, so the band is four deviations wide on either side, and the fixed seed keeps the result
    // repeatable.
    EXPECT_NEAR(branched, arrivals / 2, arrivals / 10);
}

TEST(WayPointNavigator, DirectionsFollowTheChainForwardBackwardOrStay) {
    struct Case {
        int direction;
        int expected;  // index on the road after arriving at point 1
    };
    // Starting from point 1 of a three-point road, 0 moves on to point 2 and 1 goes back to point
    // 0. Both 2 and the out-of-range -1 stay at point 1.
    for (const Case c : {Case{0, 2}, Case{1, 0}, Case{2, 1}, Case{-1, 1}}) {
        Sim sim;
        Junction j = junction(sim);
        j.navigator->Direction = c.direction;
        j.navigator->CurrentWayPoint = j.road[1];
        sim.step();
        // Direction 2 gets three arrivals in a row, to show that staying holds over repeated
        // updates. The lower values get exactly one, because a second arrival would carry 0 and 1
        // beyond the expected index.
        for (int i = 0; i < 3 && c.direction >= 2; ++i) {
            j.mover->ReachedDestination = true;
            j.navigator->update();
        }
        if (c.direction < 2) {
            j.mover->ReachedDestination = true;
            j.navigator->update();
        }
        EXPECT_EQ(j.navigator->CurrentWayPoint.get(), j.road[static_cast<std::size_t>(c.expected)]) << c.direction;
        EXPECT_LT(engine::distance(j.mover->Destination, j.road[static_cast<std::size_t>(c.expected)]->transform()->position()),
                  0.51f);
    }
}

TEST(CharacterNavigationController, AHurdleHoldsAVehicleButAPedestrianWalksOnWithoutArriving) {
    for (const bool vehicle : {true, false}) {
        Sim sim;
        auto* mover = sim.add<CharacterNavigationController>("Mover");
        mover->isVehicle = vehicle;
        mover->MovementSpeed = 6;
        mover->SetDestination(Vec3(10, 0, 0));  // off to the right; it faces +z
        // The flag is set by hand with no sensor in the scene, so nothing clears it during the
        // run.
        mover->HurdleAhead = true;
        sim.run_for(1.0);
        const engine::Transform* t = mover->transform();
        if (vehicle) {
            EXPECT_EQ(t->position(), Vec3(0, 0, 0));
            // The destination lies to the side, so an unchanged rotation shows that a held vehicle
            // does not turn on the spot either.
            EXPECT_EQ(t->rotation(), engine::identity_rotation());
        } else {
            EXPECT_GT(t->position().x, 3.0f);
            // At speed 6, four seconds in total are worth 24 units against a destination 10 away.
            // The walker has had ample time, so the missing arrival is due to the hurdle and not
            // to the distance.
            sim.run_for(3.0);
            EXPECT_FALSE(mover->ReachedDestination);
        }
    }
}

TEST(CharacterNavigationController, BrakesSlowTheStartUpForTheConfiguredFrames) {
    Sim sim;
    GameObject* go = sim.object("Mover");
    go->set_active(false);  // configured as scene data is, before it wakes
    auto* mover = go->add_component<CharacterNavigationController>();
    mover->MovementSpeed = 10;
    mover->StartingSpeed = 2;
    mover->StopToMaxSpeedAccelaerationDelay = 6;
    mover->SetDestination(Vec3(0, 0, 1000));
    go->set_active(true);
    sim.step();
    // The underscored field is the working value that starts out from the configured delay. It
    // already has to be 6 here, which is why the mover is configured before it wakes.
    EXPECT_EQ(mover->_StopToMaxSpeedAccelerationDelay, 6);
    mover->Brakes();
    const float frame = static_cast<float>(sim.frame_seconds());
    for (int i = 0; i < 6; ++i) {
        const float z = mover->transform()->position().z;
        sim.step();
        EXPECT_NEAR(mover->transform()->position().z - z, 3.0f * frame, 1e-4f) << i;  // 2 + (10 - 2) / 8
    }
    EXPECT_FALSE(mover->Stopped);
    // The seventh frame runs at the full 10 units per second. The slow phase is a flat 3 units per
    // second for six frames and then a jump, not a gradual ramp.
    const float z = mover->transform()->position().z;
    sim.step();
    EXPECT_NEAR(mover->transform()->position().z - z, 10.0f * frame, 1e-4f);
}

TEST(CarArtificialIntelligence, ThePlayerCloseByHoldsTheCarAndItsReleaseResumesFullSpeedAtOnce) {
    Sim sim;
    GameObject* player = player_at(sim, Vec3(0, 0, 50));
    GameObject* car = sim.object("Car");
    CarParts parts = traffic_car(car);
    auto* mover = car->get_component<CharacterNavigationController>();
    mover->SetDestination(Vec3(0, 0, 1000));
    // The sensor is fetched by its position among the car's children, so this index depends on the
    // order in which traffic_car creates them.
    auto* sensor = car->transform()->get_child(5)->game_object()->get_component<CarArtificialIntelligence>();
    sim.step();
    player->transform()->set_position(Vec3(0, 0, car->transform()->position().z + 6));  // 2 m from the sensor
    sim.step();
    // A single step must carry the stop all the way from the sensor to the mover, the wheels and
    // the brake lights.
    EXPECT_TRUE(sensor->Stop);
    EXPECT_TRUE(mover->HurdleAhead);
    EXPECT_TRUE(mover->Stopped);
    EXPECT_TRUE(car->get_component<TrafficCarWheelRotator>()->WheelStop);
    EXPECT_TRUE(parts.brakeLights->active_self());
    const Vec3 held = car->transform()->position();
    sim.frames(5);
    EXPECT_EQ(car->transform()->position(), held);

    player->transform()->set_position(Vec3(50, 0, 0));
    sim.step();  // the sensor lets go in this frame's update, after the mover
    // The starting position is read after the releasing step, because the car only moves again in
    // the step that follows. One frame at 8 units per second then shows that no slow start
    // applies, unlike after Brakes.
    const float z = car->transform()->position().z;
    sim.step();
    EXPECT_NEAR(car->transform()->position().z - z, 8.0f * static_cast<float>(sim.frame_seconds()), 1e-3f);
    EXPECT_FALSE(sensor->Stop);
    EXPECT_FALSE(parts.brakeLights->active_self());
    EXPECT_FALSE(car->get_component<TrafficCarWheelRotator>()->WheelStop);
}

TEST(TrafficCarHealth, SmokeAtSixtyHeavySmokeAtThirtyDeathAtZeroAndRemovalThreeSecondsLater) {
    Sim sim;
    auto* score = sim.add<Score>("Level");
    GameObject* car = sim.object("Car");
    CarParts parts = traffic_car(car);
    auto* health = car->get_component<TrafficCarHealth>();
    sim.step();
    EXPECT_EQ(health->LowHealth, 33);

    // The stages exclude each other: 60 is above the limit of 33 and gives light smoke, 30 is
    // below it and swaps light for heavy, and death switches both off in favour of the explosion.
    health->DealDamage(40);  // 60
    EXPECT_TRUE(parts.lightSmoke->active_self());
    EXPECT_FALSE(parts.heavySmoke->active_self());
    health->DealDamage(30);  // 30 <= 33
    EXPECT_FALSE(parts.lightSmoke->active_self());
    EXPECT_TRUE(parts.heavySmoke->active_self());
    health->DealDamage(30);  // 0
    EXPECT_TRUE(health->IsDead);
    EXPECT_FALSE(parts.lightSmoke->active_self());
    EXPECT_FALSE(parts.heavySmoke->active_self());
    EXPECT_TRUE(parts.explosion->active_self());
    EXPECT_EQ(score->total, 100);
    // With both the mover and the navigator disabled, the wreck neither drives on nor picks new
    // points while it waits to be removed.
    EXPECT_FALSE(car->get_component<CharacterNavigationController>()->enabled());
    EXPECT_FALSE(car->get_component<WayPointNavigator>()->enabled());
    EXPECT_TRUE(health->CarSensor->IsWrecked);
    for (auto& wheel : health->Wheels) EXPECT_FALSE(wheel->active_self());
    // Damage after death must not score again, and the removal timer keeps running from the first
    // death: the car is still there at 2.9 s and gone by 3.1 s.
    health->DealDamage(30);  // the wreck dies once
    EXPECT_EQ(score->total, 100);
    sim.run_for(2.9);
    EXPECT_TRUE(car->active_self());
    sim.run_for(0.2);
    EXPECT_FALSE(car->active_self());
}

TEST(TrafficCarHealth, APoliceCarLetsOnePolicemanOutPerLife) {
    Sim sim;
    GameObject* policeman = engine::templates::create("PoliceMan");
    GameObject* car = sim.object("PoliceCar");
    traffic_car(car);
    auto* health = car->get_component<TrafficCarHealth>();
    health->PoliceTrafficCar = true;
    health->PoliceMan = policeman;
    GameObject* spot = car->create_child("Spot");
    spot->transform()->set_local_position(Vec3(2, 0, 0));
    health->PoliceManSpot = spot;
    sim.step();
    auto count_out = [] {
        int n = 0;
        for (auto* t : engine::Runtime::current().find_objects_of_type<engine::Transform>())
            n += t->game_object()->name() == "PoliceMan(Clone)";
        return n;
    };
    health->DealDamage(10);
    EXPECT_EQ(count_out(), 1);
    EXPECT_FALSE(car->get_component<CharacterNavigationController>()->EngineRunning);
    health->DealDamage(10);
    health->DealDamage(10);
    EXPECT_EQ(count_out(), 1);
    // Resetting starts a new life: the engine runs again and the next hit may release another
    // policeman, which brings the total to 2.
    health->ResetCar();
    EXPECT_TRUE(car->get_component<CharacterNavigationController>()->EngineRunning);
    health->DealDamage(10);
    EXPECT_EQ(count_out(), 2);
}

TEST(TrafficCarHealth, TheTumbleKicksEveryPhysicsStepForOneSecond) {
    Sim sim;
    GameObject* car = sim.object("Car");
    traffic_car(car);
    // A kinematic body ignores forces, so it has to be dynamic for the kicks to show. Gravity is
    // off to leave the kicks as the source of the spin.
    car->get_component<engine::Rigidbody>()->is_kinematic = false;
    car->get_component<engine::Rigidbody>()->use_gravity = false;
    auto* health = car->get_component<TrafficCarHealth>();
    sim.step();
    health->TurnOnForceCollision();
    EXPECT_GE(health->Turn, 25.0f);
    EXPECT_LE(health->TurnMultiplier, 50.0f);
    sim.run_for(1.1);
    EXPECT_FALSE(health->ForceCollision);
    // The kicks are counted through their log lines. Fifty in one second matches one per physics
    // step of 0.02 s, and the margin of 2 allows for steps at either end.
    EXPECT_NEAR(sim.log_count("PHYSICS"), 50, 2);
    EXPECT_GT(engine::magnitude(car->get_component<engine::Rigidbody>()->angular_velocity()), 0.1f);
}

TEST(WayPoint, OfTwoCarsInsideTheFirstToLeaveClearsIt) {
    Sim sim;
    GameObject* net = sim.object("Net");
    WayPoint* point = chain(net, 1, Vec3(0, 0, 0))[0];
    auto car = [&](const std::string& name, float x) {
        GameObject* go = sim.object(name);
        go->set_tag(Tags::TrafficCar);
        go->transform()->set_position(Vec3(x, 0, 0));
        go->add_component<engine::BoxCollider>()->size = Vec3(1, 1, 1);
        go->add_component<engine::Rigidbody>()->is_kinematic = true;
        return go;
    };
    GameObject* a = car("A", -1);
    car("B", 1);
    sim.run_for(0.05);
    EXPECT_TRUE(point->isOccupied);
    // The flag is not a count of the cars inside. B still stands at x = 1 when A is moved away,
    // yet A's exit alone sets it to false.
    a->transform()->set_position(Vec3(-20, 0, 0));
    sim.run_for(0.05);
    EXPECT_FALSE(point->isOccupied);
}

TEST(TrafficCarWheelRotator, TheFirstFourWheelsTurnUnlessStopped) {
    Sim sim;
    auto* rotator = sim.add<TrafficCarWheelRotator>("Car");
    // The fifth child is one more than the rotator turns, so its rotation must remain exactly the
    // identity.
    for (int i = 0; i < 5; ++i) rotator->Wheels.push_back(rotator->game_object()->create_child("W"));
    rotator->CarWheelSpeed = 60;
    sim.run_for(1.0);
    // At 60 degrees per second, one second gives 60 degrees. The tolerance of 1.5 equals 0.025 s
    // of turning, enough to absorb a frame of timing difference.
    EXPECT_NEAR(engine::angle(rotator->Wheels[0]->transform()->rotation(), engine::identity_rotation()), 60, 1.5f);
    EXPECT_EQ(rotator->Wheels[4]->transform()->rotation(), engine::identity_rotation());
    rotator->ToggleWheelPower(false);
    const engine::Quat held = rotator->Wheels[1]->transform()->rotation();
    sim.run_for(0.5);
    EXPECT_EQ(rotator->Wheels[1]->transform()->rotation(), held);
}

TEST(TrafficCarWheelRotator, AFarCarsWheelsStandStillUntilThePlayerComesNear) {
    Sim sim;
    GameObject* player = player_at(sim, Vec3(0, 0, 150));
    auto* rotator = sim.add<TrafficCarWheelRotator>("Car");
    rotator->Wheels.push_back(rotator->game_object()->create_child("W"));
    rotator->CarWheelSpeed = 60;
    auto turned = [&] {
        return engine::angle(rotator->Wheels[0]->transform()->rotation(), engine::identity_rotation());
    };
    sim.run_for(1.0);
    EXPECT_EQ(turned(), 0.0f) << "150 m away";
    player->transform()->set_position(Vec3(0, 0, 90));
    // The cut-off is only bracketed between 90 and 150 units; the exact value is not fixed here.
    // The wheels turn 60 degrees in this second alone, with no catching up for the time they stood
    // still.
    sim.run_for(1.0);
    EXPECT_NEAR(turned(), 60, 1.5f) << "90 m away";
}

// The sensors' and the pedestrians' question "is the player within range?" gets the answer the exact
// distance gives, for children of moved, turned and scaled objects, also right at the range.
TEST(Nearness, ComparesWithTheRangeAsTheExactDistanceDoes) {
    Sim sim;
    GameObject* street = sim.object("Street");
    street->transform()->set_position(Vec3(300, 0, -120));
    // The uneven scale on the street, combined with the car's tilt and its own scale of 0.75,
    // means the sensor's world position cannot be had by simply adding local offsets.
    street->transform()->set_local_scale(Vec3(1, 2, 1));
    GameObject* car = street->create_child("Car");
    car->transform()->set_local_scale(Vec3(0.75f));
    GameObject* sensor = car->create_child("Sensor");
    sensor->transform()->set_local_position(Vec3(0, 1, -6.1f));
    engine::random::seed(3);
    int near_cases = 0;
    for (int i = 0; i < 400; ++i) {
        car->transform()->set_local_position(
            Vec3(engine::random::range(-50.0f, 50.0f), 0, engine::random::range(-50.0f, 50.0f)));
        car->transform()->set_euler_angles(
            Vec3(engine::random::range(-20.0f, 20.0f), engine::random::range(0.0f, 360.0f), 0));
        const Vec3 at = sensor->transform()->position();
        const float range = 7;
        // Points around the sensor, many right at the range.
        const Vec3 dir = engine::normalized(
            Vec3(engine::random::range(-1.0f, 1.0f), engine::random::range(-1.0f, 1.0f), 1));
        // Every fourth point lies at the range itself, where rounding may put the exact distance
        // on either side. The fixed z of 1 in the direction keeps its length above zero, so
        // normalising it is well defined.
        const float away = i % 4 == 0 ? range : engine::random::range(0.0f, 40.0f);
        const Vec3 point = at + dir * away;
        const float exact = engine::distance(point, at);
        const float d = distance_unless_beyond(*sensor->transform(), point, range);
        SCOPED_TRACE(i);
        // All three comparisons are checked because callers may use any of them, and they differ
        // when the distance equals the range.
        EXPECT_EQ(d < range, exact < range);
        EXPECT_EQ(d <= range, exact <= range);
        EXPECT_EQ(d > range, exact > range);
        if (exact <= range + 1) {
            EXPECT_EQ(d, exact) << "within reach of the range the distance is the exact one";
            ++near_cases;
        }
    }
    // The 100 points placed at the range are not enough to pass, so some random ones must fall
    // within 8 units as well. About a fifth of the other 300 should, as they are drawn from 0 to
    // 40.
    EXPECT_GT(near_cases, 100);
}
