// The gameplay city headless: the scene "Gameplay" as the game plays it, its traffic, walkers, police,
// pickups and level play running around the player at the start point.
//
// FullCity: one iteration is one second of game time (60 frames at 60 frames a second, 50 physics
// steps), timed after the first 5 s (every spawn done, the navigation mesh built, the chase under
// way). The counter "x_real_time" is game seconds per real second: the goal is 200 or more on one core.
// CityLoad: reading the scene document and waking its objects. CityNavMesh/T: building the scene's
// navigation mesh on T threads (0: one a core, at most 8), as the first query of a level does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/nav/NavigationWorld.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"

namespace {

void load_city(engine::testing::Sim& sim) {
    engine::random::seed(7);
    std::string error;
    // Normal play: the first-run tutorial is behind the player.
    engine::prefs::set_int("TutorialComplete", 1);
    if (!sim.runtime().scenes().load_now("Gameplay", &error)) {
        std::fprintf(stderr, "city_bench: %s\n", error.c_str());
        std::abort();
    }
}

void FullCity(benchmark::State& state) {
    engine::testing::Sim sim;
    load_city(sim);
    sim.run_for(5.0);
    for (auto _ : state) sim.run_for(1.0);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FullCity)->Unit(benchmark::kMillisecond)->MinTime(5);

void CityLoad(benchmark::State& state) {
    for (auto _ : state) {
        engine::testing::Sim sim;
        load_city(sim);
    }
}
BENCHMARK(CityLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// The navigation mesh of the loaded city, built with the default threads and with one.
void CityNavMesh(benchmark::State& state) {
    engine::settings::set("nav.build_threads", std::to_string(state.range(0)));
    engine::testing::Sim sim;
    load_city(sim);
    for (auto _ : state) engine::nav::rebuild();
    engine::settings::set("nav.build_threads", "0");
}
BENCHMARK(CityNavMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
