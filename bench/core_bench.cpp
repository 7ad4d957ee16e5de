// Frame-step and instantiate costs of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/testing/Sim.hpp"

namespace {

// One addition per update keeps the behaviour's own work tiny, so the frame time mostly shows what
// the engine spends on reaching it.
struct Spinner : engine::Behaviour {
    float angle = 0;
    void update() override { angle += 1.0f; }
    void describe(engine::Fields& f) override { f("angle", angle); }
};
ENGINE_COMPONENT(Spinner)

struct Sleeper : engine::Behaviour {
    // Never finishes: each time the wait ends the loop starts another, so the number of waiting
    // routines stays the same however long the run lasts.
    engine::Routine Wait() {
        for (;;) co_await engine::wait_seconds(1000.0);
    }
};
ENGINE_COMPONENT(Sleeper)

void FrameWith10kUpdates(benchmark::State& state) {
    engine::testing::Sim sim;
    engine::log::stop_capture();
    for (int i = 0; i < 10000; ++i) sim.add<Spinner>();
    // One untimed frame first, so that whatever the new behaviours need on their first frame stays
    // out of the measurement.
    sim.step();
    for (auto _ : state) sim.step();
    state.SetLabel("10,000 enabled behaviours");
}
BENCHMARK(FrameWith10kUpdates)->Unit(benchmark::kMicrosecond);

void FrameWith10kWaitingRoutines(benchmark::State& state) {
    engine::testing::Sim sim;
    engine::log::stop_capture();
    auto* holder = sim.object("holder");
    for (int i = 0; i < 10000; ++i) {
        auto* s = holder->add_component<Sleeper>();
        s->start_routine(s->Wait());
    }
    sim.step();
    for (auto _ : state) sim.step();
    state.SetLabel("10,000 routines waiting on game time");
}
BENCHMARK(FrameWith10kWaitingRoutines)->Unit(benchmark::kMicrosecond);

void FrameWith10kPendingScheduledCalls(benchmark::State& state) {
    engine::testing::Sim sim;
    engine::log::stop_capture();
    auto* holder = sim.object("holder");
    int calls = 0;
    for (int i = 0; i < 10000; ++i) {
        auto* b = holder->add_component<engine::Behaviour>();
        // Delays run from 1000 to 10999, one apart, so the calls have distinct due times instead
        // of all falling due in one frame.
        b->invoke("Later", 1000.0 + i, [&calls] { ++calls; });
    }
    sim.step();
    for (auto _ : state) sim.step();
    benchmark::DoNotOptimize(calls);
    state.SetLabel("10,000 pending scheduled calls");
}
BENCHMARK(FrameWith10kPendingScheduledCalls)->Unit(benchmark::kMicrosecond);

void Instantiate20ObjectTemplate(benchmark::State& state) {
    engine::testing::Sim sim;
    engine::log::stop_capture();
    auto* root = engine::templates::create("Car");
    root->add_component<Spinner>();
    engine::GameObject* parent = root;
    for (int i = 1; i < 20; ++i) {
        // Every fourth part hangs from the root and the others from the part before: 1-3 form one
        // chain, then 4-7, 8-11, 12-15 and 16-19. With the root that makes 20 objects, at most
        // four levels below it.
        auto* child = (i % 4 == 0 ? root : parent)->create_child("part" + std::to_string(i));
        child->add_component<Spinner>();
        parent = child;
    }
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        made.push_back(engine::instantiate(root, engine::Vec3(1, 0, 0), engine::identity_rotation()));
        // Copies are cleared in batches of 500 with the clock stopped, so a timed call finds at
        // most 499 earlier copies alive and destruction is not counted.
        if (made.size() == 500) {
            state.PauseTiming();
            for (auto* m : made) engine::destroy(m);
            sim.step();
            made.clear();
            state.ResumeTiming();
        }
    }
    state.SetLabel("20 objects, a behaviour on each");
}
BENCHMARK(Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
