// Reading scene documents: the cost of a chain of "children" per level should not grow with the depth.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/storage/Documents.hpp"
#include "engine/testing/Sim.hpp"

namespace {

// Builds the text from both ends in one pass: openings are appended, closings inserted at the
// front, so the innermost closes first. The last level has no "children" and closes with a bare
// brace; two levels give the closing "}]}".
std::string nested(long long levels) {
    std::string open, close;
    for (long long i = 0; i < levels; ++i) {
        open += R"({"name": "Level)" + std::to_string(i) + R"(", "position": [0, 1, 0])" +
                (i + 1 < levels ? R"(, "children": [)" : "");
        close.insert(0, i + 1 < levels ? "]}" : "}");
    }
    return R"({"objects": [)" + open + close + "]}";
}

void DeepSceneDocument(benchmark::State& state) {
    engine::testing::Sim sim;
    engine::log::stop_capture();
    // Equal to the largest Arg registered below; a deeper case needs this raised too.
    engine::settings::set("documents.max_depth", "4096");
    const std::string text = nested(state.range(0));
    for (auto _ : state) {
        engine::Scene scene("Deep", -1);
        std::string error;
        if (!engine::documents::load_scene_text(text, "Deep.json", scene, &error)) state.SkipWithError(error.c_str());
        // Dropping the objects is part of the timed work, and keeps one iteration's chain from
        // piling onto the next.
        for (engine::GameObject* root : scene.root_game_objects()) sim.runtime().destroy_immediate(root);
    }
    // An item is one level, so items per second should stay about even from 64 to 4096 if depth
    // adds no extra cost.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("levels of children, read and dropped");
}
BENCHMARK(DeepSceneDocument)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
