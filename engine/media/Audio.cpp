#include "engine/media/Audio.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Statics.hpp"

namespace engine::audio {
namespace {

const settings::Flag log_setting("audio.log", false, "every clip played is logged");

Static<float> g_master_volume{1.0f};
Static<bool> g_listener_paused{false};
Static<std::vector<PlayRecord>> g_played;

}  // namespace

void set_master_volume(float volume) { g_master_volume = std::clamp(volume, 0.0f, 1.0f); }
float master_volume() { return g_master_volume; }

void set_listener_paused(bool paused) { g_listener_paused = paused; }
bool listener_paused() { return g_listener_paused; }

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
    g_played->push_back(std::move(record));
}

}  // namespace engine::audio
