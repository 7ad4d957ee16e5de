// The mixer: 64 playing 3D sources mixed for one second of 48 kHz stereo, handed over at 60 frames a
// second the way the game does (each frame: the sources' gains from the listener, then the mix).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/media/Mixer.hpp"

namespace audio = engine::audio;

static void Mix64(benchmark::State& st) {
    constexpr int kRate = 48000, kFps = 60, kSources = 64;
    auto clip = std::make_shared<audio::ClipData>();
    clip->rate = 22050;
    for (int i = 0; i < clip->rate; ++i) clip->samples.push_back(std::sin(static_cast<float>(i) * 0.05f));
    audio::Mixer mixer(kRate);
    std::vector<float> out(kRate / kFps * 2);
    audio::MixState state;
    for (auto _ : st) {
        for (int frame = 0; frame < kFps; ++frame) {
            state.voices.clear();
            for (int s = 0; s < kSources; ++s) {
                audio::Spatial sp;
                sp.blend = 1;
                sp.position = {std::cos(static_cast<float>(s)) * (5.0f + s), 0, std::sin(static_cast<float>(s)) * 20};
                sp.listener = {static_cast<float>(frame) * 0.1f, 0, 0};
                audio::VoiceState v;
                v.id = static_cast<std::uint64_t>(s + 1);
                v.data = clip;
                v.pitch = 0.8f + 0.01f * static_cast<float>(s);
                v.loop = true;
                audio::gains(sp, v.left, v.right);
                state.voices.push_back(v);
            }
            mixer.submit(state);
            mixer.render(out.data(), out.size() / 2);
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Mix64)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
