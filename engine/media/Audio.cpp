/*
 * Keeps the listener's volume and pause state, the list of sounds that started, and the mixers
 * that receive the sound state. Once a frame hand_over() lets recordings mix up to the given time,
 * then submits the new state to the attached mixers, a recording's own among them. A Recording
 * registers itself when built and unregisters when destroyed, and finish() mixes its last frame
 * before writing the file.
 */
#include "engine/media/Audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Statics.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/Mixer.hpp"
#include "engine/media/Wav.hpp"

namespace engine::audio {
namespace {

const settings::Flag log_setting("audio.log", false, "every clip played is logged");

Static<float> g_master_volume{1.0f};
Static<bool> g_listener_paused{false};
const settings::Integer rate_setting("audio.sample_rate", 48000, 8000, 192000,
                                     "samples a second of the sound device and of --audio-out recordings");

// Grows with each sound that starts until clear_played() empties it.
Static<std::vector<PlayRecord>> g_played;
Static<std::uint64_t> g_voice_ids{0};
// Both lists hold plain pointers and own nothing, so an entry must be taken out before its object
// is destroyed.
Static<std::vector<Mixer*>> g_mixers;
Static<std::vector<Recording*>> g_recordings;

}  // namespace

void set_master_volume(float volume) { g_master_volume = std::clamp(volume, 0.0f, 1.0f); }
float master_volume() { return g_master_volume; }

void set_listener_paused(bool paused) { g_listener_paused = paused; }
bool listener_paused() { return g_listener_paused; }

// This is the live list, not a copy: a later record_play() can move its elements, so don't hold
// references to them across frames.
const std::vector<PlayRecord>& played() { return g_played; }

std::vector<std::string> played_clips() {
    std::vector<std::string> out;
    for (const auto& r : g_played.get()) out.push_back(r.clip);
    return out;
}

void clear_played() { g_played->clear(); }

void record_play(PlayRecord record) {
    if (log_setting.get()) {
        char volume[32];
        std::snprintf(volume, sizeof volume, "%.2f", static_cast<double>(record.volume));
        log::info(std::string("[audio] ") + (record.one_shot ? "one-shot " : "play ") + record.clip + " on " +
                  record.object + " (volume " + volume + (record.muted ? ", muted)" : ")"));
    }
    // Moved only after the log line above has read the record.
    g_played->push_back(std::move(record));
}

// Counts up before returning, so the first id is 1.
std::uint64_t next_voice_id() { return ++g_voice_ids.get(); }

void attach(Mixer* mixer) {
    // Attaching the same mixer twice keeps one entry, so it gets each state once.
    if (std::find(g_mixers->begin(), g_mixers->end(), mixer) == g_mixers->end()) g_mixers->push_back(mixer);
    start_system();
}

void detach(Mixer* mixer) { std::erase(g_mixers.get(), mixer); }

void hand_over(const MixState& state, double unscaled_time) {
    // A recording first mixes the frame that ended with the state that played in it.
    for (Recording* r : g_recordings.get()) r->advance_to(unscaled_time);
    for (Mixer* m : g_mixers.get()) m->submit(state);
}

int sample_rate() { return static_cast<int>(rate_setting.get()); }

Recording::Recording() : mixer_(std::make_unique<Mixer>(sample_rate())) {
    start_ = time::unscaled_time();
    attach(mixer_.get());
    g_recordings->push_back(this);
}

Recording::~Recording() {
    std::erase(g_recordings.get(), this);
    // Runs before the member mixer_ is destroyed, so the mixer list never keeps a dangling pointer
    // to it.
    detach(mixer_.get());
}

int Recording::rate() const { return mixer_->rate(); }

void Recording::advance_to(double unscaled_time) {
    // Counted from the start rather than frame by frame, so rounding does not add up. At 44100 Hz
    // and 144 frames a second a frame is 306.25 samples, and four of them end at 1225, not 1224.
    const double due = std::round((unscaled_time - start_) * mixer_->rate());
    const std::size_t have = samples_.size() / 2;
    // No new samples are due when time stands still or goes back; written this way round, NaN
    // returns too.
    if (!(due > static_cast<double>(have))) return;
    const std::size_t frames = static_cast<std::size_t>(due) - have;
    // Two floats a frame, left and right. The resize may move the buffer, so data() is read after
    // it.
    samples_.resize(samples_.size() + frames * 2);
    mixer_->render(samples_.data() + have * 2, frames);
}

bool Recording::finish(const std::string& path) {
    // hand_over() mixes only up to the time it is given, so the last state still needs its own
    // frame's length.
    advance_to(time::unscaled_time() + time::unscaled_delta_time());
    std::string error;
    if (!write_wav(path, &error)) {
        log::error("Sound recording not written: " + error);
        return false;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(samples_.size() / 2) / mixer_->rate());
    log::info("Sound recording written: " + path + " (" + seconds + " s)");
    return true;
}

bool Recording::write_wav(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << encode_wav(samples_, 2, mixer_->rate());
    // Pushes buffered bytes out so that a failed write shows in the check below, which also
    // catches a file that did not open.
    out.flush();
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine::audio
