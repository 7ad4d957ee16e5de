// City population: the frame cost of traffic cars and pedestrians driving and walking their waypoint
// networks, with physics (sensor and waypoint volumes, the cars' and pedestrians' bodies).
//
// Population/N builds a city of ring roads (traffic_city) holding N agents, a third of them traffic
// cars and two thirds pedestrians, 75 to a ring, lets every spawn happen and the traffic settle for
// two seconds, then times one frame at 60 frames a second (five frames in six take a physics step).
// The player stands inside the first block; every ring is in its spawner's range.
// Population/1500 is 500 cars and 1,000 pedestrians; the other cases show how the cost grows, up to
// the 10,000 agents the city is meant to carry at 60 frames a second (16.7 ms a frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/MissionReports.hpp"
#include "game/world/LifeSpawner.hpp"
#include "game/world/TrafficCity.hpp"

namespace {

// The player, standing inside the first block.
struct Player : engine::Behaviour, PlayerLocation {
    void awake() override { PlayerLocation::instance = this; }
    engine::GameObject* PlayerCharacter() const override { return game_object(); }
};

void Population(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    engine::testing::Sim sim;
    engine::random::seed(5);
    const int rings = std::max(1, (agents + 74) / 75);
    traffic_city::Layout layout;
    layout.rings = rings;
    layout.carsPerRing = agents / 3 / rings;
    layout.pedestriansPerRing = agents * 2 / 3 / rings;
    layout.scenery = false;
    sim.add<Player>("Player");
    traffic_city::Build(layout);
    // Every ring in range, so that the whole population drives and walks (the far rings of a big city
    // would otherwise be hidden by their spawners).
    for (auto* spawner : engine::Runtime::current().find_objects_of_type<LifeSpawner>())
        spawner->SpawnerDistance = 1e6f;
    sim.run_for(static_cast<double>(std::max(layout.carsPerRing, layout.pedestriansPerRing)) / 60.0 + 2.0);
    for (auto _ : state) sim.step();
    state.counters["agents"] = static_cast<double>(rings * (layout.carsPerRing + layout.pedestriansPerRing));
}

BENCHMARK(Population)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(1500)
    ->Arg(2000)
    ->Arg(3000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
