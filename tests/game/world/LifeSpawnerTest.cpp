/*
 * Tests how a road is filled with traffic cars, how lost cars are replaced or reused, and how
 * objects and parts are put back to their original state. A spawner sits on a road of waypoints
 * and places copies of a template car under a container object, which the helpers read to find the
 * cars and the points they stand on. Spawning is spread over frames and respawning over seconds,
 * so the expectations depend on exactly how long each test has run. The last two tests cover
 * resetting by itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.hpp"
#include "game/world/LifeParent.hpp"
#include "game/world/LifeSpawner.hpp"
#include "game/world/PartPoseReseter.hpp"
#include "tests/game/world/WorldFixtures.hpp"

using namespace world_test;
using engine::testing::Sim;

namespace {

// Groups one road with its spawner; all pointers belong to the simulation. Changes to the template
// affect only cars spawned afterwards, so they must be made before the first step.
struct Network {
    LifeSpawner* spawner;
    GameObject* container;
    std::vector<WayPoint*> points;
    GameObject* car;  // the template
};

// A spawner on a road of `children` waypoints whose template is a traffic car.
Network network(Sim& sim, int children, int number_to_spawn) {
    Network n{};
    GameObject* road = sim.object("Road");
    // The last waypoint is no spawn point, so a road of this many children offers one place fewer.
    n.points = chain(road, children, Vec3(0, 0, 0));
    n.container = sim.object("Traffic");
    n.car = engine::templates::create("Car");
    traffic_car(n.car);
    // With the engine off a spawned car stays exactly on its point, which is what lets a test
    // match cars to waypoints by position.
    n.car->get_component<CharacterNavigationController>()->EngineRunning = false;  // parked where spawned
    n.spawner = road->add_component<LifeSpawner>();
    n.spawner->Traffic = {n.car};
    n.spawner->NumberToSpawn = number_to_spawn;
    n.spawner->SpawnerObject = n.container;
    // The hiding test places the player one unit beyond and one unit within this distance.
    n.spawner->SpawnerDistance = 100;
    return n;
}

// Lists all children of the container, hidden cars and wrecks included, so the size counts cars
// created and not cars in use.
std::vector<GameObject*> spawned(const Network& n) {
    std::vector<GameObject*> out;
    for (engine::Transform* t : n.container->transform()->children()) out.push_back(t->game_object());
    return out;
}

// Finds the waypoint under a car by position, with a thousandth of a unit of tolerance for
// rounding. It gives -1 if the car stands on none, so callers must check before using the result
// as an index.
int point_index(const Network& n, const GameObject* instance) {
    for (std::size_t i = 0; i < n.points.size(); ++i)
        if (engine::distance(n.points[i]->transform()->position(), instance->transform()->position()) < 1e-3f)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

// Ten waypoints leave indices 0 to 8 for five cars. The fixed seed makes the random choice of
// points the same on every run.
TEST(LifeSpawner, FiveSpawnsOnFiveDifferentPointsAmongAllButTheLastOnePerFrame) {
    Sim sim;
    engine::random::seed(7);
    player_at(sim, Vec3(0, 0, 0));
    Network n = network(sim, 10, 5);
    // The first step already shows two cars, one from the start and one from the end of that
    // frame; then one is added each frame until five are reached.
    std::vector<std::size_t> counts;
    for (int i = 0; i < 8; ++i) {
        sim.step();
        counts.push_back(spawned(n).size());
    }
    // The first spawn begins when the spawner starts and each next one at the end of a frame.
    EXPECT_EQ(counts, (std::vector<std::size_t>{2, 3, 4, 5, 5, 5, 5, 5}));
    std::set<int> used;
    for (GameObject* car : spawned(n)) {
        const int index = point_index(n, car);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 9);  // the last child is never a spawn point
        used.insert(index);
        auto* parent = car->get_component<LifeParent>();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->MyParent.get(), n.spawner->game_object());
        // A new car must begin its route at the waypoint it stands on, or it would drive off
        // towards some other part of the road.
        EXPECT_EQ(car->get_component<WayPointNavigator>()->CurrentWayPoint.get(), n.points[static_cast<std::size_t>(index)]);
        EXPECT_TRUE(car->active_in_hierarchy());
    }
    // A set drops duplicates, so five entries mean that no two cars share a point.
    EXPECT_EQ(used.size(), 5u);
    EXPECT_EQ(n.spawner->NumberList.size(), 5u);
}

// With only one usable point the spawner has no free alternative, so it must wait until that point
// is clear.
TEST(LifeSpawner, AnOccupiedPointHoldsItsSpawnUntilTheCarLeavesIt) {
    Sim sim;
    player_at(sim, Vec3(0, 0, -50));
    Network n = network(sim, 2, 1);  // one usable point: index 0
    // A car parked on the point, seen through the point's trigger volume.
    GameObject* parked = sim.object("Parked");
    parked->set_tag(Tags::TrafficCar);
    parked->add_component<engine::BoxCollider>()->size = Vec3(1.8f, 1.4f, 4.4f);
    // Kinematic, so the parked car keeps its place until the test moves it.
    parked->add_component<engine::Rigidbody>()->is_kinematic = true;
    // Without this pause the spawner would fill the point before the trigger volume had noticed
    // the parked car.
    n.spawner->set_enabled(false);  // starts once the point has seen the car
    sim.run_for(0.1);
    EXPECT_TRUE(n.points[0]->isOccupied);
    n.spawner->set_enabled(true);
    sim.run_for(1.0);
    EXPECT_TRUE(spawned(n).empty());

    parked->transform()->set_position(Vec3(30, 0, 0));
    // The step that sees the car leave resumes the spawn.
    ASSERT_TRUE(sim.run_until([&] { return !n.points[0]->isOccupied || !spawned(n).empty(); }, 0.1));
    EXPECT_EQ(spawned(n).size(), 1u);
    ASSERT_EQ(spawned(n).size(), 1u);
    EXPECT_EQ(point_index(n, spawned(n)[0]), 0);
}

// Cars are hidden and shown again rather than removed and created anew, so their position and
// damage must survive.
TEST(LifeSpawner, ThePopulationHidesOutOfRangeAndComesBackAsItWas) {
    Sim sim;
    GameObject* player = player_at(sim, Vec3(0, 0, 0));
    Network n = network(sim, 6, 3);
    // Turned on in the template before the first step, so the copies really drive. With parked
    // cars, the check that hidden ones stand still would prove nothing.
    n.car->get_component<CharacterNavigationController>()->EngineRunning = true;
    sim.run_for(1.0);
    ASSERT_EQ(spawned(n).size(), 3u);
    GameObject* car = spawned(n)[0];
    car->get_component<TrafficCarHealth>()->DealDamage(20);
    // Read before the step that hides the cars, so the exact match also means that the car did not
    // move during that step.
    const Vec3 where = car->transform()->position();

    player->transform()->set_position(Vec3(101, 0, 0));
    sim.step();
    for (GameObject* c : spawned(n)) EXPECT_FALSE(c->active_in_hierarchy());
    sim.run_for(2.0);
    EXPECT_EQ(car->transform()->position(), where);  // hidden things stand still

    player->transform()->set_position(Vec3(99, 0, 0));
    sim.step();
    for (GameObject* c : spawned(n)) EXPECT_TRUE(c->active_in_hierarchy());
    // The 20 damage dealt earlier is still there, which shows that coming back into range is no
    // reset.
    EXPECT_EQ(car->get_component<TrafficCarHealth>()->Health, 80);
}

// When more than one car is to be spawned, the loss counter stays at 0 and a new car arrives on
// the next step. The wreck is still under the container then, so the count is 6 and not 5.
TEST(LifeSpawner, WithSeveralToSpawnALossIsReplacedAtOnce) {
    Sim sim;
    player_at(sim, Vec3(0, 0, -50));
    Network n = network(sim, 10, 5);
    sim.run_for(0.5);
    ASSERT_EQ(spawned(n).size(), 5u);
    GameObject* lost = spawned(n)[2];
    lost->get_component<TrafficCarHealth>()->DealDamage(1000);
    EXPECT_EQ(n.spawner->TrafficLoss, 0);
    ASSERT_EQ(n.spawner->PoolContainerList.size(), 1u);
    EXPECT_EQ(n.spawner->PoolContainerList[0].get(), lost);
    sim.step();
    EXPECT_EQ(spawned(n).size(), 6u);
    sim.run_for(3.1);
    EXPECT_FALSE(lost->active_self());  // the wreck goes 3 s after its death
}

// With a single car to spawn, the loss is counted instead and the same car returns later. It is
// still away 8.9 s after its death and back at 9.1 s, with full health and on a newly chosen
// point.
TEST(LifeSpawner, WithOneToSpawnTheBatchRespawnBringsTheLossBackResetAfterNineSeconds) {
    Sim sim;
    player_at(sim, Vec3(0, 0, -50));
    Network n = network(sim, 4, 1);
    sim.run_for(0.5);
    ASSERT_EQ(spawned(n).size(), 1u);
    GameObject* car = spawned(n)[0];
    auto* health = car->get_component<TrafficCarHealth>();
    health->DealDamage(1000);
    EXPECT_EQ(n.spawner->TrafficLoss, 1);
    sim.run_for(8.9);
    EXPECT_FALSE(car->active_self());
    sim.run_for(0.2);
    EXPECT_TRUE(car->active_self());
    EXPECT_FALSE(health->IsDead);
    EXPECT_EQ(health->Health, 100);
    ASSERT_EQ(n.spawner->NumberList.size(), 1u);
    // The spawner's list holds the index of the chosen point, so the test follows the random
    // choice instead of assuming one.
    const WayPoint* point = n.points[static_cast<std::size_t>(n.spawner->NumberList[0])];
    EXPECT_LT(engine::distance(car->transform()->position(), point->transform()->position()), 0.5f);
    EXPECT_TRUE(n.spawner->PoolContainerList.empty());
    EXPECT_EQ(n.spawner->TrafficLoss, 0);
    EXPECT_TRUE(sim.logged("DesintationREASSIGNED"));
    EXPECT_EQ(spawned(n).size(), 1u);  // reused, not replaced
}

// Three losses meet two usable points. The first batch takes the two registered first and keeps
// the third in the list, and the next batch, another nine seconds later, brings that one back.
TEST(LifeSpawner, ABatchLargerThanTheUsablePointsLeavesTheRestForTheNextBatch) {
    Sim sim;
    player_at(sim, Vec3(0, 0, -50));
    Network n = network(sim, 3, 1);  // two usable points
    std::vector<GameObject*> pool;
    for (int i = 0; i < 3; ++i) {
        // Bare objects without health or navigation are enough here, so a batch must cope with
        // members that lack them.
        GameObject* go = sim.object("Pooled" + std::to_string(i));
        go->set_active(false);
        pool.push_back(go);
        n.spawner->RegisterTrafficLoss(go);
    }
    sim.run_for(9.2);
    EXPECT_TRUE(pool[0]->active_self());
    EXPECT_TRUE(pool[1]->active_self());
    EXPECT_FALSE(pool[2]->active_self());
    ASSERT_EQ(n.spawner->PoolContainerList.size(), 1u);
    EXPECT_EQ(n.spawner->PoolContainerList[0].get(), pool[2]);
    sim.run_for(9.2);
    EXPECT_TRUE(pool[2]->active_self());
    EXPECT_TRUE(n.spawner->PoolContainerList.empty());
}

// One call restores the car to 100 health and the pedestrian to 40 with its mover enabled again.
// The crate has neither kind of health and must come through the same call unchanged.
TEST(Resetter, EachTagIsResetByItsOwnHealth) {
    Sim sim;
    GameObject* car = sim.object("Car");
    traffic_car(car);
    auto* car_health = car->get_component<TrafficCarHealth>();
    GameObject* walker = sim.object("Walker");
    Pedestrian p = pedestrian(walker);
    GameObject* other = sim.object("Crate");
    other->add_component<Resetter>();
    sim.step();
    car_health->DealDamage(1000);
    p.health->DealDamage(1000);
    ASSERT_TRUE(car_health->IsDead);
    ASSERT_TRUE(p.health->IsDead);

    for (GameObject* go : {car, walker, other}) go->get_component<Resetter>()->ResetToOriginalState();
    EXPECT_FALSE(car_health->IsDead);
    EXPECT_EQ(car_health->Health, 100);
    EXPECT_EQ(car->transform()->local_scale(), Vec3(0.75f));
    EXPECT_FALSE(p.health->IsDead);
    EXPECT_EQ(p.health->Health, 40);
    EXPECT_TRUE(p.mover->enabled());
    EXPECT_EQ(other->transform()->local_scale(), Vec3(1.0f));
}

// Each part tests one half of the pose: the first is moved, the second is turned.
TEST(PartPoseReseter, PartsGoBackToThePoseRecordedAtStart) {
    Sim sim;
    auto* reseter = sim.add<PartPoseReseter>("Door");
    GameObject* a = sim.object("A");
    GameObject* b = sim.object("B");
    a->transform()->set_position(Vec3(1, 2, 3));
    reseter->partsToReset = {a, b};
    // Both lists must be as long as the list of parts before the first step, because the poses are
    // recorded then, one entry per part.
    reseter->partPositions.resize(2);
    reseter->partRotations.resize(2);
    sim.step();
    a->transform()->set_position(Vec3(9, 9, 9));
    b->transform()->set_rotation(engine::euler(0, 90, 0));
    reseter->ResetPositions();
    EXPECT_EQ(a->transform()->position(), Vec3(1, 2, 3));
    EXPECT_LT(engine::angle(b->transform()->rotation(), engine::identity_rotation()), 0.01f);
}
