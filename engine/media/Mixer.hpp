#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.hpp"

// The software mixer: what the sources play, summed into interleaved stereo. The game thread hands
// over the state of every sound once a frame (submit); whoever needs samples (the sound device's
// thread, a recording) renders from the newest state it has. Neither side waits on the other: a
// frame that comes late leaves the previous state playing, and each sound keeps its own place in
// its clip across hand-overs, so nothing clicks or restarts.
namespace engine::audio {

// The samples of a clip: interleaved, one or two channels, at the clip's own rate.
struct ClipData {
    int rate = 0;
    int channels = 1;
    std::vector<float> samples;
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};
using ClipDataPtr = std::shared_ptr<const ClipData>;

// One sound under way: a play of a source's clip or a one-shot. The id names this start of it;
// a new start (play again, a new one-shot) has a new id.
struct VoiceState {
    std::uint64_t id = 0;
    ClipDataPtr data;       // null: silence (a clip that cannot be read)
    double position = 0;    // seconds into the clip where the game's clock has it
    float pitch = 1;        // speed, > 0
    float left = 1, right = 1;  // gains of the two channels
    bool loop = false;
    bool held = false;      // paused: keeps its place, not heard
};

struct MixState {
    std::vector<VoiceState> voices;
    float master = 1;
    bool paused = false;  // the listener's pause: silence, every sound keeps its place
};

// The gains of a sound. 2D (blend 0): the volume, panned by the stereo pan. 3D (blend 1): also
// attenuated by its distance from the listener and panned towards its side of the listener.
struct Spatial {
    float volume = 1;
    float pan = 0;            // -1 (left) .. 1 (right)
    float blend = 0;          // 0 (2D) .. 1 (3D)
    float min_distance = 1;   // full volume up to here
    float max_distance = 500; // no further attenuation beyond
    bool linear = false;      // roll-off: linear to silence at max_distance, else logarithmic (min/distance)
    Vec3 position{};
    Vec3 listener{};
    Vec3 listener_right{1, 0, 0};
};
float attenuation(const Spatial& s, float distance);
void gains(const Spatial& s, float& left, float& right);

class Mixer {
public:
    explicit Mixer(int rate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int rate() const { return rate_; }
    // Game thread, once a frame.
    void submit(MixState state);
    // Any one thread: fills frames x 2 floats (left, right), overwriting out.
    void render(float* out, std::size_t frames);

private:
    struct Playing {
        VoiceState state;
        double frame = 0;  // place in the clip in its frames
        float left = 0, right = 0;  // the gains heard last, ramped to the state's
        bool ended = false;
    };
    void take(MixState& state);
    void mix_voice(Playing& p, float* out, std::size_t frames, float master);

    int rate_;
    // Three states: one being written, one handed over, one being played.
    std::array<MixState, 3> slots_;
    std::atomic<int> handed_{1};
    int writing_ = 0;
    int reading_ = 2;
    std::vector<Playing> playing_;
    float master_ = 1;
    bool paused_ = false;
};

}  // namespace engine::audio
