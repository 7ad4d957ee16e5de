#include "engine/media/Mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::audio {
namespace {

constexpr int kFresh = 4;  // set on the handed-over slot until the reader takes it

}  // namespace

float attenuation(const Spatial& s, float distance) {
    float lo = std::max(s.min_distance, 1e-3f);
    float hi = std::max(s.max_distance, lo);
    float d = std::clamp(distance, lo, hi);
    if (s.linear) return hi > lo ? 1.0f - (d - lo) / (hi - lo) : 1.0f;
    return lo / d;
}

void gains(const Spatial& s, float& left, float& right) {
    float blend = std::clamp(s.blend, 0.0f, 1.0f);
    float volume = std::clamp(s.volume, 0.0f, 1.0f);
    float pan = std::clamp(s.pan, -1.0f, 1.0f);
    if (blend > 0) {
        Vec3 to = s.position - s.listener;
        float distance = glm::length(to);
        float side = distance > 1e-4f ? glm::dot(to, s.listener_right) / distance : 0.0f;
        volume *= 1.0f + blend * (attenuation(s, distance) - 1.0f);
        pan = std::clamp(pan + blend * side, -1.0f, 1.0f);
    }
    // Balance: the centre keeps both channels at full volume; panning turns the other side down.
    left = volume * (pan > 0 ? 1.0f - pan : 1.0f);
    right = volume * (pan < 0 ? 1.0f + pan : 1.0f);
}

Mixer::Mixer(int rate) : rate_(rate > 0 ? rate : 48000) {}

void Mixer::submit(MixState state) {
    slots_[static_cast<std::size_t>(writing_)] = std::move(state);
    writing_ = handed_.exchange(writing_ | kFresh, std::memory_order_acq_rel) & 3;
}

void Mixer::take(MixState& state) {
    std::vector<Playing> next;
    next.reserve(state.voices.size());
    for (VoiceState& v : state.voices) {
        auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.state.id == v.id; });
        Playing p;
        if (it != playing_.end()) {
            p = *it;  // keeps its own place and gains
        } else {
            p.frame = v.data ? v.position * v.data->rate : 0.0;
            // A sound that starts comes in at its gains at once.
            p.left = v.left;
            p.right = v.right;
        }
        p.state = std::move(v);
        next.push_back(std::move(p));
    }
    playing_ = std::move(next);
    master_ = std::clamp(state.master, 0.0f, 1.0f);
    paused_ = state.paused;
}

void Mixer::render(float* out, std::size_t frames) {
    if (handed_.load(std::memory_order_acquire) & kFresh) {
        reading_ = handed_.exchange(reading_, std::memory_order_acq_rel) & 3;
        take(slots_[static_cast<std::size_t>(reading_)]);
    }
    std::fill(out, out + frames * 2, 0.0f);
    if (paused_) return;
    for (Playing& p : playing_) mix_voice(p, out, frames, master_);
}

namespace {

// Adds frames of one clip to out from place pos (in the clip's frames), moving step a frame, with the
// gains ramping from (l, r) by (dl, dr) a frame. Returns the place reached; ended when a clip that
// does not loop ran out.
template <int Channels>
void add_frame(const float* s, std::size_t a, std::size_t b, float t, float* out, float l, float r) {
    float sl, sr;
    if constexpr (Channels == 2) {
        sl = s[a * 2] + (s[b * 2] - s[a * 2]) * t;
        sr = s[a * 2 + 1] + (s[b * 2 + 1] - s[a * 2 + 1]) * t;
    } else {
        sl = sr = s[a] + (s[b] - s[a]) * t;
    }
    out[0] += sl * l;
    out[1] += sr * r;
}

template <int Channels>
double add_clip(const float* s, std::size_t length, bool loop, double pos, double step, float* out, std::size_t frames,
                float l0, float r0, float dl, float dr, bool& ended) {
    constexpr double kOne = 4294967296.0;  // the place in runs is fixed point, 32 bits of fraction
    constexpr float kFraction = 1.0f / 4294967296.0f;
    const double end = static_cast<double>(length);
    const std::uint64_t step_fixed = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(step * kOne));
    std::size_t i = 0;
    while (i < frames) {
        if (pos >= end) {
            if (!loop) {
                ended = true;
                break;
            }
            pos = std::fmod(pos, end);
        }
        // A run of frames whose next sample is still inside the clip needs no checks.
        const double room = (end - 1.0 - pos) / step;
        std::size_t run = room > 0 ? static_cast<std::size_t>(std::ceil(room)) : 0;
        run = std::min(run, frames - i);
        if (run == 0) {  // the last frame of the clip: it leans on the first when it loops
            const std::size_t a = std::min(static_cast<std::size_t>(pos), length - 1);
            add_frame<Channels>(s, a, loop ? 0 : a, static_cast<float>(pos - static_cast<double>(a)), out + i * 2,
                                l0 + dl * static_cast<float>(i), r0 + dr * static_cast<float>(i));
            ++i;
            pos += step;
            continue;
        }
        std::uint64_t fixed = static_cast<std::uint64_t>(pos * kOne);
        for (const std::size_t stop = i + run; i < stop; ++i) {
            const std::size_t a = static_cast<std::size_t>(fixed >> 32);
            const float t = static_cast<float>(fixed & 0xffffffffu) * kFraction;
            const float fi = static_cast<float>(i);
            add_frame<Channels>(s, a, a + 1, t, out + i * 2, l0 + dl * fi, r0 + dr * fi);
            fixed += step_fixed;
        }
        pos = static_cast<double>(fixed) / kOne;
    }
    return pos;
}

}  // namespace

void Mixer::mix_voice(Playing& p, float* out, std::size_t frames, float master) {
    const VoiceState& v = p.state;
    if (p.ended || v.held) return;
    const ClipData* data = v.data.get();
    const std::size_t length = data ? data->frames() : 0;
    if (length == 0 || frames == 0) return;  // silence keeps no place worth keeping
    const double step = static_cast<double>(std::fabs(v.pitch)) * data->rate / rate_;
    // Gains move to the new state's over this block, so a change of volume or pan does not click.
    const float l0 = p.left * master, r0 = p.right * master;
    const float dl = (v.left * master - l0) / static_cast<float>(frames);
    const float dr = (v.right * master - r0) / static_cast<float>(frames);
    p.frame = data->channels == 2
                  ? add_clip<2>(data->samples.data(), length, v.loop, p.frame, step, out, frames, l0, r0, dl, dr, p.ended)
                  : add_clip<1>(data->samples.data(), length, v.loop, p.frame, step, out, frames, l0, r0, dl, dr, p.ended);
    p.left = v.left;
    p.right = v.right;
}

}  // namespace engine::audio
