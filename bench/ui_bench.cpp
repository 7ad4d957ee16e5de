// Cost of a frame of the widget layer: laying out and batching a canvas into its vertex buffers (CPU),
// and the canvas drawn over the Showcase view (needs a display: run under xvfb-run).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/render/UiPass.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

namespace ui = engine::ui;

// 500 labels in a 20 x 25 grid on a 1280 x 720 screen, each showing a five-digit sum.
std::vector<ui::Text*> canvas_of_500(engine::testing::Sim& sim) {
    auto* go = sim.object("Hud");
    auto* canvas = go->add_component<ui::Canvas>();
    canvas->set_reference_resolution({1280, 720});
    ui::UiSystem::current().set_screen(1280, 720);
    std::vector<ui::Text*> texts;
    for (int i = 0; i < 500; ++i) {
        auto* cell = go->create_child("Cell" + std::to_string(i));
        auto* rt = cell->add_component<ui::RectTransform>();
        rt->set_anchor_min({0, 0});
        rt->set_anchor_max({0, 0});
        rt->set_pivot({0, 0});
        rt->set_anchored_position({static_cast<float>(i % 20) * 64, static_cast<float>(i / 20) * 28});
        rt->set_size_delta({64, 28});
        auto* t = cell->add_component<ui::Text>();
        t->set_font_size(14);
        t->set_text("$" + std::to_string(10000 + i));
        texts.push_back(t);
    }
    ui::UiSystem::current().update();
    return texts;
}

std::size_t vertex_count() {
    std::size_t n = 0;
    for (const auto* m : ui::UiSystem::current().update()) n += m->vertices.size();
    return n;
}

void Canvas500(benchmark::State& state) {
    engine::testing::Sim sim;
    engine::log::stop_capture();
    auto texts = canvas_of_500(sim);
    long long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i]->set_text("$" + std::to_string(10000 + (frame * 7 + static_cast<long long>(i)) % 90000));
        benchmark::DoNotOptimize(ui::UiSystem::current().update().data());
    }
    state.SetLabel("500 labels, every number changes every frame; " + std::to_string(vertex_count()) +
                   " vertices");
}
BENCHMARK(Canvas500)->Unit(benchmark::kMicrosecond);

void Canvas500Static(benchmark::State& state) {
    engine::testing::Sim sim;
    engine::log::stop_capture();
    canvas_of_500(sim);
    for (auto _ : state) benchmark::DoNotOptimize(ui::UiSystem::current().update().data());
    state.SetLabel("500 labels, nothing changes; " + std::to_string(vertex_count()) + " vertices");
}
BENCHMARK(Canvas500Static)->Unit(benchmark::kMicrosecond);

// A whole frame of the Showcase scene at 1280 x 720, with or without the 500 changing labels drawn
// over it, finished on the GPU (glFinish) so that the time is the frame's.
void showcase_frame(benchmark::State& state, bool with_canvas) {
    engine::testing::Sim sim;
    engine::log::stop_capture();
    std::string error;
    auto window = engine::platform::Window::create({.width = 1280, .height = 720, .hidden = true, .vsync = false},
                                                   &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto renderer = engine::render::SceneRenderer::create(&error);
    auto pass = engine::render::UiPass::create(&error);
    if (!renderer || !pass || !sim.runtime().scenes().load_now("Showcase", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<ui::Text*> texts;
    if (with_canvas) {
        texts = canvas_of_500(sim);
        pass->attach(*renderer);
    }
    long long frame = 0;
    auto one = [&] {
        ++frame;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i]->set_text("$" + std::to_string(10000 + (frame * 7 + static_cast<long long>(i)) % 90000));
        sim.step();
        renderer->draw(sim.runtime(), 1280, 720);
        glFinish();
    };
    for (int i = 0; i < 30; ++i) one();  // caches, merged buffers and the shadow map settle
    for (auto _ : state) one();
    state.SetLabel(with_canvas ? "Showcase + 500 changing labels, 1280x720" : "Showcase alone, 1280x720");
}

void ShowcaseFrame(benchmark::State& state) { showcase_frame(state, false); }
void ShowcaseFrameWithCanvas500(benchmark::State& state) { showcase_frame(state, true); }
BENCHMARK(ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ShowcaseFrameWithCanvas500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
