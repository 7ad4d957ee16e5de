#include "engine/media/Mixer.hpp"

#include <algorithm>
#include <cmath>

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

void Mixer::mix_voice(Playing& p, float* out, std::size_t frames, float master) {
    const VoiceState& v = p.state;
    if (p.ended || v.held) return;
    const ClipData* data = v.data.get();
    const std::size_t length = data ? data->frames() : 0;
    if (length == 0 || frames == 0) return;  // silence keeps no place worth keeping
    const double step = static_cast<double>(std::fabs(v.pitch)) * data->rate / rate_;
    const float* s = data->samples.data();
    const int channels = data->channels;
    // Gains move to the new state's over this block, so a change of volume or pan does not click.
    const float l0 = p.left * master, r0 = p.right * master;
    const float dl = (v.left * master - l0) / static_cast<float>(frames);
    const float dr = (v.right * master - r0) / static_cast<float>(frames);
    double pos = p.frame;
    const double end = static_cast<double>(length);
    for (std::size_t i = 0; i < frames; ++i) {
        if (pos >= end) {
            if (!v.loop) {
                p.ended = true;
                break;
            }
            pos = std::fmod(pos, end);
        }
        std::size_t a = static_cast<std::size_t>(pos);
        std::size_t b = a + 1 < length ? a + 1 : (v.loop ? 0 : a);
        float t = static_cast<float>(pos - static_cast<double>(a));
        float sl, sr;
        if (channels == 2) {
            sl = s[a * 2] + (s[b * 2] - s[a * 2]) * t;
            sr = s[a * 2 + 1] + (s[b * 2 + 1] - s[a * 2 + 1]) * t;
        } else {
            sl = sr = s[a] + (s[b] - s[a]) * t;
        }
        const float fi = static_cast<float>(i);
        out[i * 2] += sl * (l0 + dl * fi);
        out[i * 2 + 1] += sr * (r0 + dr * fi);
        pos += step;
    }
    p.frame = pos;
    p.left = v.left;
    p.right = v.right;
}

}  // namespace engine::audio
