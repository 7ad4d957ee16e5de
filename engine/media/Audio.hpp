#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.hpp"

// The listener side of audio and the record of what was played. Headless nothing is heard, so the
// record is what tests and the headless program look at. Everything here starts afresh with each runtime.
//
// Settings: audio.log (default off) writes a log line for every sound that starts;
// audio.default_clip_seconds (default 1) is the length of a clip the asset manifest does not list.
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

}  // namespace audio
}  // namespace engine
