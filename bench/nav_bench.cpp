// Navigation mesh: build time of a city and the cost of path queries across it.
//
// The city is 520 m square: ground, and a 10 x 10 grid of blocks with 12 m streets between them, each
// block four buildings of 18 m square with 4 m alleys, heights 6 to 40 m. Queries run between seeded
// pseudo-random points on the streets, so every run asks the same 1,000 questions.
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshGeometry.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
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

NavMeshGeometry make_city() {
    NavMeshGeometry g;
    const std::vector<float> ground{0, 0, 0, kCity, 0, 0, kCity, 0, kCity, 0, 0, kCity};
    g.add_triangles(ground, std::vector<int>{0, 2, 1, 0, 3, 2}, "ground");
    std::mt19937 rng(7);
    for (int bz = 0; bz < kBlocks; ++bz) {
        for (int bx = 0; bx < kBlocks; ++bx) {
            const float x0 = bx * kPitch + kStreet * 0.5f;
            const float z0 = bz * kPitch + kStreet * 0.5f;
            for (int k = 0; k < 4; ++k) {
                const float x = x0 + (k % 2) * (kBuilding + kAlley);
                const float z = z0 + (k / 2) * (kBuilding + kAlley);
                const float height = 6.0f + static_cast<float>(rng() % 35);
                g.add_box(Vec3(x, 0, z), Vec3(x + kBuilding, height, z + kBuilding));
            }
        }
    }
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

}  // namespace

BENCHMARK_MAIN();
