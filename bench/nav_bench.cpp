// Navigation mesh: build time of a city, the cost of path queries across it, and of agents walking it.
//
// The city is 520 m square: ground, and a 10 x 10 grid of blocks with 12 m streets between them, each
// block four buildings of 18 m square with 4 m alleys, heights 6 to 40 m. Queries run between seeded
// pseudo-random points on the streets, so every run asks the same 1,000 questions.
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavMeshGeometry.hpp"
#include "engine/nav/NavMeshSource.hpp"
#include "engine/nav/NavigationWorld.hpp"
#include "game/core/MissionReports.hpp"
#include "game/world/EnemyAI.hpp"
#include "game/world/PoliceCarAI.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using engine::Vec3;
using engine::nav::NavMesh;
using engine::nav::NavMeshBuildSettings;
using engine::nav::NavMeshGeometry;
using engine::nav::NavPath;
using engine::nav::NavPoint;
using engine::nav::PathStatus;

constexpr int kBlocks = 10;
constexpr float kStreet = 12.0f;
constexpr float kBuilding = 18.0f;
constexpr float kAlley = 4.0f;
constexpr float kPitch = kStreet + 2 * kBuilding + kAlley;  // 52 m
constexpr float kCity = kBlocks * kPitch;                   // 520 m
constexpr int kQueries = 1000;

// Calls add(min corner, max corner) for every building.
template <typename AddBox>
void for_each_building(AddBox add) {
    std::mt19937 rng(7);
    for (int bz = 0; bz < kBlocks; ++bz) {
        for (int bx = 0; bx < kBlocks; ++bx) {
            const float x0 = bx * kPitch + kStreet * 0.5f;
            const float z0 = bz * kPitch + kStreet * 0.5f;
            for (int k = 0; k < 4; ++k) {
                const float x = x0 + (k % 2) * (kBuilding + kAlley);
                const float z = z0 + (k / 2) * (kBuilding + kAlley);
                const float height = 6.0f + static_cast<float>(rng() % 35);
                add(Vec3(x, 0, z), Vec3(x + kBuilding, height, z + kBuilding));
            }
        }
    }
}

NavMeshGeometry make_city() {
    NavMeshGeometry g;
    const std::vector<float> ground{0, 0, 0, kCity, 0, 0, kCity, 0, kCity, 0, 0, kCity};
    g.add_triangles(ground, std::vector<int>{0, 2, 1, 0, 3, 2}, "ground");
    for_each_building([&](const Vec3& lo, const Vec3& hi) { g.add_box(lo, hi); });
    return g;
}

// A point on a street: a random street line, a random place along it, a little off its centre.
Vec3 street_point(std::mt19937& rng) {
    const float line = static_cast<float>(rng() % (kBlocks + 1)) * kPitch;
    const float along = static_cast<float>(rng() % 100000) / 100000.0f * kCity;
    const float across = (static_cast<float>(rng() % 1000) / 1000.0f - 0.5f) * (kStreet - 4.0f);
    const float a = std::clamp(line + across, 1.0f, kCity - 1.0f);
    const float b = std::clamp(along, 1.0f, kCity - 1.0f);
    return rng() % 2 ? Vec3(a, 0, b) : Vec3(b, 0, a);
}

std::vector<std::pair<Vec3, Vec3>> query_pairs() {
    std::mt19937 rng(12345);
    std::vector<std::pair<Vec3, Vec3>> pairs;
    for (int i = 0; i < kQueries; ++i) {
        const Vec3 from = street_point(rng);
        pairs.emplace_back(from, street_point(rng));
    }
    return pairs;
}

const NavMesh& city_mesh() {
    static const NavMesh mesh = [] {
        NavMesh m;
        m.build(make_city());
        return m;
    }();
    return mesh;
}

void BM_BuildCity(benchmark::State& state) {
    const NavMeshGeometry city = make_city();
    NavMeshBuildSettings settings;
    settings.build_threads = static_cast<int>(state.range(0));
    NavMesh mesh;
    for (auto _ : state) {
        if (!mesh.build(city, settings)) state.SkipWithError("build failed");
        benchmark::ClobberMemory();
    }
    state.counters["tiles"] = mesh.tile_count();
    state.counters["polygons"] = mesh.polygon_count();
}
BENCHMARK(BM_BuildCity)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// One iteration is the whole set of 1,000 queries; each query is also timed on its own for the median.
void BM_FindPath1000(benchmark::State& state) {
    const NavMesh& mesh = city_mesh();
    const auto pairs = query_pairs();
    NavPath path;
    std::vector<double> micros;
    micros.reserve(pairs.size() * 16);
    int complete = 0;
    std::size_t corners = 0;
    for (auto _ : state) {
        complete = 0;
        corners = 0;
        for (const auto& [from, to] : pairs) {
            const auto t0 = std::chrono::steady_clock::now();
            const PathStatus status = mesh.find_path(from, to, path);
            const auto t1 = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            complete += status == PathStatus::Complete;
            corners += path.corners.size();
        }
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p90_us"] = percentile(micros, 0.9);
    state.counters["max_us"] = percentile(micros, 1.0);
    state.counters["complete"] = complete;
    state.counters["corners_avg"] = static_cast<double>(corners) / kQueries;
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_FindPath1000)->Unit(benchmark::kMillisecond);

// An agent's step each frame: 0.2 m along a street from where it stood, with its polygon carried over.
void BM_MoveAlongSurface(benchmark::State& state) {
    const NavMesh& mesh = city_mesh();
    const auto pairs = query_pairs();
    std::vector<NavPoint> starts;
    for (const auto& pair : pairs) starts.push_back(mesh.closest_point(pair.first));
    std::size_t i = 0;
    for (auto _ : state) {
        const NavPoint& s = starts[i];
        const NavPoint moved = mesh.move_along_surface(s, s.position + Vec3(0.2f, 0, 0.1f));
        benchmark::DoNotOptimize(moved);
        i = (i + 1) % starts.size();
    }
}
BENCHMARK(BM_MoveAlongSurface);

// The same city as scene objects (a ground slab and a NavMeshBox per building), in a runtime.
void make_city_scene() {
    auto box = [](const char* name, const Vec3& lo, const Vec3& hi) {
        engine::GameObject* go = engine::GameObject::create(name);
        go->transform()->set_position((lo + hi) * 0.5f);
        go->add_component<engine::NavMeshBox>()->size = hi - lo;
    };
    box("Ground", Vec3(0, -0.5f, 0), Vec3(kCity, 0, kCity));
    for_each_building([&](const Vec3& lo, const Vec3& hi) { box("Building", lo, hi); });
}

// A quiet runtime at 60 frames a second holding the city scene and its mesh.
std::unique_ptr<engine::Runtime> city_runtime() {
    engine::log::set_sink([](engine::log::Level, std::string_view) {});
    auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedClock>(60.0));
    runtime->scenes().create_empty("City");
    make_city_scene();
    engine::nav::rebuild();
    return runtime;
}

// 100 agents crossing the city for 600 frames (10 s at 60 frames a second), each with a destination on
// a street far away. range(0) = 0: destinations set once; 1: set again every frame to a point that
// moves 5 m a second, as a chase does (a path is planned again whenever it has moved 0.2 m).
void BM_Agents100(benchmark::State& state) {
    constexpr int kAgents = 100;
    constexpr int kFrames = 600;
    const bool chase = state.range(0) == 1;
    std::vector<double> frame_us;
    double walked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = city_runtime();
        std::mt19937 rng(99);
        std::vector<engine::NavMeshAgent*> agents;
        std::vector<Vec3> targets;
        for (int i = 0; i < kAgents; ++i) {
            engine::GameObject* go = engine::GameObject::create("Walker");
            go->transform()->set_position(street_point(rng));
            auto* agent = go->add_component<engine::NavMeshAgent>();
            agent->speed = 8.0f;
            agents.push_back(agent);
            targets.push_back(street_point(rng));
            agent->set_destination(targets.back());
        }
        std::vector<Vec3> starts;
        for (auto* a : agents) starts.push_back(a->transform()->position());
        state.ResumeTiming();

        for (int frame = 0; frame < kFrames; ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            if (chase) {
                for (int i = 0; i < kAgents; ++i) {
                    targets[static_cast<std::size_t>(i)].x += 5.0f / 60.0f;
                    agents[static_cast<std::size_t>(i)]->set_destination(
                        targets[static_cast<std::size_t>(i)]);
                }
            }
            runtime->step();
            const auto t1 = std::chrono::steady_clock::now();
            frame_us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }

        state.PauseTiming();
        walked = 0;
        for (int i = 0; i < kAgents; ++i)
            walked += engine::distance(starts[static_cast<std::size_t>(i)],
                                       agents[static_cast<std::size_t>(i)]->transform()->position());
        runtime.reset();
        engine::log::reset_sink();
        state.ResumeTiming();
    }
    state.counters["frame_median_us"] = percentile(frame_us, 0.5);
    state.counters["frame_p90_us"] = percentile(frame_us, 0.9);
    state.counters["frame_max_us"] = percentile(frame_us, 1.0);
    state.counters["walked_avg_m"] = walked / kAgents;
}
BENCHMARK(BM_Agents100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Where the chasers find the player, as the player manager tells them in a level.
class BenchPlayer : public engine::Behaviour, public PlayerLocation {
public:
    engine::GameObject* PlayerCharacter() const override { return game_object(); }
    void awake() override { PlayerLocation::instance = engine::Ref<PlayerLocation>(this); }
};

// The player running round a block at 10 m a second (a corner every 5.2 s), chased by range(0)
// police cars and gunmen, half each, from street points all over the city; each sets its agent's
// destination to the player every frame. 600 frames; p99_us is the 99th percentile of a frame's cost.
void BM_Chasers(benchmark::State& state) {
    const int chasers = static_cast<int>(state.range(0));
    constexpr int kFrames = 600;
    std::vector<double> frame_us;
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = city_runtime();
        engine::GameObject* player = engine::GameObject::create("Player");
        player->add_component<BenchPlayer>();
        const Vec3 corner0(5 * kPitch, 0, 5 * kPitch);
        player->transform()->set_position(corner0);
        std::mt19937 rng(31);
        for (int i = 0; i < chasers; ++i) {
            engine::GameObject* go = engine::GameObject::create(i % 2 ? "Gunman" : "PoliceCar");
            go->set_active(false);
            go->transform()->set_position(street_point(rng));
            go->add_component<engine::NavMeshAgent>()->speed = i % 2 ? 5.0f : 12.0f;
            if (i % 2)
                go->add_component<EnemyAIAgent>();
            else
                go->add_component<PoliceCarAI>();
            go->set_active(true);
        }
        state.ResumeTiming();

        float travelled = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            travelled += 10.0f / 60.0f;
            const float lap = std::fmod(travelled, 4 * kPitch);
            const int side = static_cast<int>(lap / kPitch);
            const float along = lap - side * kPitch;
            const Vec3 dirs[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
            Vec3 at = corner0;
            for (int k = 0; k < side; ++k) at += dirs[k] * kPitch;
            player->transform()->set_position(at + dirs[side] * along);
            runtime->step();
            const auto t1 = std::chrono::steady_clock::now();
            frame_us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }

        state.PauseTiming();
        runtime.reset();
        engine::log::reset_sink();
        state.ResumeTiming();
    }
    state.counters["p99_us"] = percentile(frame_us, 0.99);
    state.counters["median_us"] = percentile(frame_us, 0.5);
    state.counters["max_us"] = percentile(frame_us, 1.0);
}
BENCHMARK(BM_Chasers)->Name("Chasers")->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
