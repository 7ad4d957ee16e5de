#pragma once

#include <memory>
#include <string>

#include "engine/core/Fields.hpp"
#include "engine/core/Object.hpp"
#include "engine/media/Mixer.hpp"

namespace engine {

// A sound asset: the name, the length and the samples (none: it plays as silence of its length).
// Clips are shared: every source and field naming the same clip holds the same object.
class AudioClip : public Object {
public:
    AudioClip(std::string name, double length_seconds);

    std::string name() const override { return name_; }
    // Seconds at pitch 1.
    double length() const { return length_; }
    void set_length(double seconds);
    const audio::ClipDataPtr& data() const { return data_; }
    // The samples; the length becomes theirs.
    void set_data(audio::ClipDataPtr data);

private:
    std::string name_;
    double length_;
    audio::ClipDataPtr data_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

namespace audio {

// The clip of that name: looked up, or made on first use. Its samples are read once from
// assets/audio/<name>.wav when there is one, and its length is theirs. Otherwise (no file, or one that
// cannot be read, which is logged naming the clip) it is silence with its length from the asset
// manifest assets/audio/clips.json ({"name": seconds, ...}), else the setting
// audio.default_clip_seconds (default 1). An empty name gives no clip.
AudioClipPtr clip(const std::string& name);
// The clip of that name with the given length (made, or its length changed): tests and built scenes.
AudioClipPtr clip(const std::string& name, double length_seconds);

}  // namespace audio

// In documents a clip field holds its name: "Click", {"clip": "Click"}, or null for none.
template <>
struct FieldTraits<AudioClipPtr> {
    static Json to_json(const void* value);
    static std::string from_json(void* value, const Json& j);
    static inline const CustomOps ops{&to_json, &from_json, "AudioClip"};
    static FieldRef make(AudioClipPtr& v) { return FieldRef{FieldRef::Kind::Custom, &v, 0, &ops}; }
};

}  // namespace engine
