#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "engine/core/Object.hpp"

// The listener side of audio and the record of what was played. Headless nothing is heard, so the
// record is what tests and the headless program look at. Everything here starts afresh with each runtime.
//
// What is heard goes through mixers (engine/media/Mixer.hpp): the audio system hands every attached
// mixer the state of all sounds once a frame, after update(). The window attaches the sound device's
// mixer; a Recording attaches its own and mixes in step with the game's clock.
//
// Settings: audio.log (default off) writes a log line for every sound that starts;
// audio.default_clip_seconds (default 1) is the length of a clip the asset manifest does not list;
// audio.sample_rate (default 48000) is the rate of the sound device and of recordings.
namespace engine {

class AudioSource;

namespace audio {

// The listener's volume, 0..1 (default 1). It scales what is heard, not what sources report.
void set_master_volume(float volume);
float master_volume();

// Pausing the listener holds every source's playback clock, delayed starts included.
void set_listener_paused(bool paused);
bool listener_paused();

// One sound that started: a play (also a delayed one, when its delay is over) or a one-shot.
struct PlayRecord {
    std::string clip;
    std::string object;          // the source's object name, kept after the object is gone
    Ref<AudioSource> source;
    double time = 0;             // game time when it started
    double unscaled_time = 0;    // real time since start
    float volume = 1;            // the source's volume times the one-shot's scale
    bool muted = false;
    bool one_shot = false;
};
const std::vector<PlayRecord>& played();
// Clip names in the order they started (what most tests compare).
std::vector<std::string> played_clips();
void clear_played();

// Used by AudioSource.
void record_play(PlayRecord record);
// A new id for a sound that starts.
std::uint64_t next_voice_id();

class Mixer;
struct MixState;
// Mixers that get every frame's state (game thread). A mixer is detached before it goes.
void attach(Mixer* mixer);
void detach(Mixer* mixer);
// Used by the audio system once a frame: hands the state to every mixer and moves recordings on.
void hand_over(const MixState& state, double unscaled_time);
int sample_rate();
// Makes sure the runtime's audio system runs (it hands over states even before any source plays).
void start_system();

// The mix written down as it would be heard, on the game's clock: each frame's samples are mixed when
// the frame hands its state over, so the same run gives the same samples. Headless too.
class Recording {
public:
    Recording();
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    int rate() const;
    // Interleaved left, right, -1..1, from the recording's start.
    const std::vector<float>& samples() const { return samples_; }
    // Mixes up to the game time given (seconds of unscaled time since the runtime started).
    void advance_to(double unscaled_time);
    // Writes 16-bit stereo WAV. False (with the reason) when the file cannot be written.
    bool write_wav(const std::string& path, std::string* error) const;
    // Ends a program's recording: mixes the last frame and writes the file, logging where it went or
    // why it could not.
    bool finish(const std::string& path);

private:
    std::unique_ptr<Mixer> mixer_;
    std::vector<float> samples_;
    double start_ = -1;
};

}  // namespace audio
}  // namespace engine
