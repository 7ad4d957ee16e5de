#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class PlayableDirector;
struct SubtitleTrack;
namespace ui {
class Text;
}
}  // namespace engine

// What one subtitle clip of a timeline carries.
struct SubtitleClip {
    std::string subtitleText;

    struct SubtitleBehaviour CreatePlayable() const;
};

// The running data of one subtitle clip: its text, copied from the clip.
struct SubtitleBehaviour {
    std::string subtitleText;
};

// Sits beside a timeline player and, every time it evaluates, mixes each subtitle track into the
// text widget the track is bound to: the last clip with a weight shows, its weight as the alpha.
class SubtitleTrackMixer : public engine::Behaviour {
public:
    // One frame of one track: the inputs in clip order with their weights.
    static void ProcessFrame(const std::vector<SubtitleBehaviour>& inputs, const std::vector<float>& weights,
                             engine::ui::Text& text);
    static void Mix(const engine::SubtitleTrack& track, engine::ui::Text& text);

    void on_enable() override;
    void on_disable() override;

private:
    void MixTracks(engine::PlayableDirector& director);

    engine::Ref<engine::PlayableDirector> director;
    engine::Event<engine::PlayableDirector&>::Token evaluatedToken = 0;
};
