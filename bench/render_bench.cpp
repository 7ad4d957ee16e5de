// Frame cost of the 3D renderer on a city view (needs a display: run under xvfb-run).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Light.hpp"
#include "engine/media/Material.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/platform/Window.hpp"
#include "engine/testing/Sim.hpp"

#include <epoxy/gl.h>

namespace {

using namespace engine;

MeshRenderer* place(testing::Sim& sim, const std::string& mesh, const std::string& material, const Vec3& at,
                    const Vec3& scale = Vec3(1), float yaw = 0) {
    auto* r = sim.add<MeshRenderer>(mesh);
    r->mesh = mesh;
    if (!material.empty()) r->set_material(materials::get(material));
    r->transform()->set_position(at);
    r->transform()->set_local_scale(scale);
    r->transform()->set_euler_angles({0, yaw, 0});
    return r;
}

// A city of 12 x 12 blocks of 80 m: roads, buildings of mixed heights, trees, boxes and parked cars,
// and 150 cars driving along the streets. Returns the driving cars.
std::vector<Transform*> build_city(testing::Sim& sim, int* objects) {
    const char* paints[] = {"BuildingSand", "BuildingSlate", "Concrete", "BoxRed", "BoxBlue", "BoxYellow"};
    const char* cars[] = {"CarPaintRed", "CarPaintBlue", "White"};
    int n = 0;
    const int blocks = 12;
    const float block = 80;
    place(sim, "Plane", "Grass", {block * blocks / 2, -0.02f, block * blocks / 2}, Vec3(block * blocks / 10 + 20, 1, block * blocks / 10 + 20));
    ++n;
    unsigned seed = 12345;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int bx = 0; bx < blocks; ++bx)
        for (int bz = 0; bz < blocks; ++bz) {
            Vec3 o(bx * block, 0, bz * block);
            // Streets along the block's west and south edges: four 16 m tiles each and a crossing.
            for (int t = 0; t < 4; ++t) {
                place(sim, "RoadStraight", "", o + Vec3(8, 0, 24 + t * 16.0f));
                place(sim, "RoadStraight", "", o + Vec3(24 + t * 16.0f, 0, 8), Vec3(1), 90);
                n += 2;
            }
            place(sim, "RoadCrossing", "", o + Vec3(8, 0, 8));
            ++n;
            // Buildings round the block, trees and boxes between them.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    if (i == 1 && j == 1) continue;
                    float h = 0.4f + rnd() * 1.6f;
                    place(sim, "Building", paints[(bx + bz + i + j) % 6], o + Vec3(26 + i * 20.0f, 0, 26 + j * 20.0f),
                          Vec3(1, h, 1));
                    ++n;
                }
            for (int k = 0; k < 8; ++k) {
                place(sim, "Tree", "", o + Vec3(20 + rnd() * 56, 0, 20 + rnd() * 56), Vec3(0.7f + rnd() * 0.5f));
                ++n;
            }
            for (int k = 0; k < 16; ++k) {
                float s = 0.6f + rnd() * 1.2f;
                place(sim, "Box", paints[k % 6], o + Vec3(17 + rnd() * 62, s * 0.5f, 17 + rnd() * 62), Vec3(s), rnd() * 90);
                ++n;
            }
            // Street furniture along the sidewalks: lamp posts.
            for (int t = 0; t < 4; ++t) {
                place(sim, "Cylinder", "Concrete", o + Vec3(15, 2.5f, 20 + t * 16.0f), Vec3(0.2f, 2.5f, 0.2f));
                ++n;
            }
            // Parked cars.
            for (int k = 0; k < 2; ++k) {
                place(sim, "TrafficCar", cars[k % 3], o + Vec3(12.5f, 0, 30 + k * 24.0f), Vec3(1), 180);
                ++n;
            }
        }
    std::vector<Transform*> driving;
    for (int k = 0; k < 150; ++k) {
        int street = k % blocks;
        auto* car = place(sim, k % 10 == 0 ? "PoliceCar" : "TrafficCar", k % 10 == 0 ? "" : cars[k % 3],
                          {street * block + 5.5f, 0, rnd() * block * blocks});
        driving.push_back(car->transform());
        ++n;
    }
    *objects = n;
    return driving;
}

void City(benchmark::State& state) {
    std::string error;
    auto gl = platform::Window::create({.width = 1280, .height = 720, .hidden = true, .vsync = false}, &error);
    if (!gl) {
        state.SkipWithError(error.c_str());
        return;
    }
    testing::Sim sim;
    log::stop_capture();
    auto renderer = render::SceneRenderer::create(&error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The game keeps frames only when it is to save a screenshot.
    const char* shot = std::getenv("ROBOCITY_BENCH_SHOT");
    renderer->set_keep_frames(shot != nullptr);
    int objects = 0;
    std::vector<Transform*> driving = build_city(sim, &objects);
    auto* sun = sim.add<Light>("Sun");
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->color = {1, 0.96f, 0.88f, 1};
    sun->transform()->set_euler_angles({45, -60, 0});
    // The player's view: behind and above a car driving up a street through the middle of the city.
    auto* cam = sim.add<Camera>("Main Camera");
    cam->game_object()->set_tag("MainCamera");
    auto frame = [&](int i) {
        for (Transform* t : driving) {
            Vec3 p = t->position();
            p.z = std::fmod(p.z + 0.2f, 960.0f);
            t->set_position(p);
        }
        // Driving at 15 m/s (60 frames a second) up 200 m of street, round and round.
        Vec3 eye(6 * 80 + 5.5f, 5, 100 + std::fmod(0.25f * static_cast<float>(i), 200.0f));
        cam->transform()->set_position(eye);
        cam->transform()->look_at(eye + Vec3(4, -1.2f, 10));
        sim.step();
        renderer->draw(sim.runtime(), 1280, 720);
        glFinish();
    };
    int i = 0;
    for (; i < 40; ++i) frame(i);  // the still city settles into its merged buffers
    for (auto _ : state) frame(i++);
    auto stats = renderer->last_stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["objects"] = objects;
    if (shot) renderer->save_screenshot(shot, nullptr);
}
BENCHMARK(City)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
