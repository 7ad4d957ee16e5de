#include "engine/media/AudioClip.hpp"

#include "engine/storage/Files.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Statics.hpp"
#include "engine/media/Wav.hpp"
#include "engine/storage/Paths.hpp"

namespace engine {

AudioClip::AudioClip(std::string name, double length_seconds) : name_(std::move(name)), length_(0) {
    set_length(length_seconds);
}

void AudioClip::set_length(double seconds) { length_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

void AudioClip::set_data(audio::ClipDataPtr data) {
    data_ = std::move(data);
    if (data_) set_length(data_->seconds());
}

namespace audio {
namespace {

const settings::Number default_length_setting("audio.default_clip_seconds", 1.0, {.lo = 0, .lo_open = true},
                                              "length of a clip that the clip list does not name, in seconds");

struct ClipRegistry {
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::map<std::string, double, std::less<>> manifest;
    bool manifest_read = false;
};

// One registry per runtime: clips come from the asset folder that runtime was given.
Static<ClipRegistry> g_registry;

// The local path of a file of the asset folder; empty when the assets are remote.
std::string asset_file(const std::string& relative) {
    std::string file = paths::asset(relative);
    if (file.rfind("file://", 0) == 0) file.erase(0, 7);
    if (file.find("://") != std::string::npos) return {};
    return file;
}

// The clip's samples from its WAV file. Null when there is no file (silence; a warning when the
// manifest lists the clip, since then a file was meant to be there) or it cannot be read (an error
// naming the clip).
ClipDataPtr read_samples(const std::string& name, bool listed) {
    // A name is a file name in the audio folder, never a path out of it.
    if (name.find_first_of("/\\") != std::string::npos || name.front() == '.') return nullptr;
    std::string file = asset_file("audio/" + name + ".wav");
    if (file.empty()) return nullptr;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (listed) log::warning("audio: clip \"" + name + "\" has no sound file (" + file + "); it plays as silence");
        return nullptr;
    }
    std::string why;
    auto bytes = read_file(file, &why);
    auto data = std::make_shared<ClipData>();
    if (bytes && !decode_wav(*bytes, *data, &why)) bytes.reset();
    if (!bytes) {
        log::error("audio: clip \"" + name + "\" cannot be read from " + file + " (" + why +
                   "); it plays as silence of its listed length");
        return nullptr;
    }
    return data;
}

void read_manifest(ClipRegistry& r) {
    r.manifest_read = true;
    std::string file = asset_file("audio/clips.json");
    if (file.empty()) return;  // remote assets carry no manifest we can read here
    auto text = read_file(file);
    if (!text) return;  // no manifest: every clip gets the default length
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::warning(file + ": not a JSON object of clip lengths; clips get the default length");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_number() || it.value().get<double>() < 0) {
            log::warning(file + ": clip \"" + it.key() + "\" needs a length in seconds");
            continue;
        }
        r.manifest[it.key()] = it.value().get<double>();
    }
}

}  // namespace

AudioClipPtr clip(const std::string& name) {
    if (name.empty()) return nullptr;
    ClipRegistry& r = g_registry;
    if (auto it = r.clips.find(name); it != r.clips.end()) return it->second;
    if (!r.manifest_read) read_manifest(r);
    auto m = r.manifest.find(name);
    double length = m != r.manifest.end() ? m->second : default_length_setting.get();
    auto c = std::make_shared<AudioClip>(name, length);
    if (auto data = read_samples(name, m != r.manifest.end())) c->set_data(std::move(data));
    r.clips.emplace(name, c);
    return c;
}

AudioClipPtr clip(const std::string& name, double length_seconds) {
    AudioClipPtr c = clip(name);
    if (c) c->set_length(length_seconds);
    return c;
}

}  // namespace audio

Json FieldTraits<AudioClipPtr>::to_json(const void* value) {
    const auto& c = *static_cast<const AudioClipPtr*>(value);
    if (!c) return nullptr;
    return Json{{"clip", c->name()}};
}

std::string FieldTraits<AudioClipPtr>::from_json(void* value, const Json& j) {
    auto& c = *static_cast<AudioClipPtr*>(value);
    if (j.is_null()) {
        c = nullptr;
        return {};
    }
    const Json* name = &j;
    if (j.is_object()) {
        auto it = j.find("clip");
        if (it == j.end() || j.size() != 1) return "expected a clip name or {\"clip\": name}";
        name = &*it;
    }
    if (!name->is_string()) return "expected a clip name or {\"clip\": name}";
    c = audio::clip(name->get<std::string>());
    return {};
}

}  // namespace engine
