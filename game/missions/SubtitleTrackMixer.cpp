/*
 * Redraws a timeline's subtitles whenever its director evaluates. The event leads to MixTracks,
 * which finds the text widget of each track; Mix gathers clips and weights into parallel lists,
 * and ProcessFrame writes the result.
 */
#include "game/missions/SubtitleTrackMixer.hpp"

#include "engine/anim/PlayableDirector.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Graphic.hpp"

ENGINE_COMPONENT(SubtitleTrackMixer)

SubtitleBehaviour SubtitleClip::CreatePlayable() const {
    return SubtitleBehaviour{subtitleText};
}

// Texts are not blended: weights 0.7 and 0.3 show the second text at alpha 0.3. With no positive
// weight the text is emptied, which clears the previous subtitle.
void SubtitleTrackMixer::ProcessFrame(const std::vector<SubtitleBehaviour>& inputs,
                                      const std::vector<float>& weights, engine::ui::Text& text) {
    std::string shown;
    float alpha = 0;
    for (std::size_t i = 0; i < inputs.size() && i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        shown = inputs[i].subtitleText;
        alpha = weights[i];
    }
    text.set_text(shown);
    text.set_color(engine::Color(1, 1, 1, alpha));
}

void SubtitleTrackMixer::Mix(const engine::SubtitleTrack& track, engine::ui::Text& text) {
    std::vector<SubtitleBehaviour> inputs;
    inputs.reserve(track.clips.size());
    for (const auto& clip : track.clips) inputs.push_back(SubtitleClip{clip.text}.CreatePlayable());
    std::vector<float> weights;
    for (std::size_t i = 0; i < track.clips.size(); ++i) weights.push_back(track.clip_weight(i));
    ProcessFrame(inputs, weights, text);
}

void SubtitleTrackMixer::on_enable() {
    director = game_object()->get_component<engine::PlayableDirector>();
    // A non-zero token means already subscribed; a second subscription would mix every track
    // twice.
    if (!director || evaluatedToken) return;
    engine::Ref<SubtitleTrackMixer> self(this);
    evaluatedToken = director->evaluated.subscribe([self](engine::PlayableDirector& d) {
        if (self) self->MixTracks(d);
    });
}

void SubtitleTrackMixer::on_disable() {
    if (director && evaluatedToken) director->evaluated.unsubscribe(evaluatedToken);
    // Zero allows the next on_enable to subscribe again.
    evaluatedToken = 0;
}

void SubtitleTrackMixer::MixTracks(engine::PlayableDirector& d) {
    for (const auto& track : d.subtitle_tracks) {
        // A skipped track leaves its widget untouched. Tracks sharing a widget overwrite each
        // other, the later one winning.
        if (track.muted || !track.binding) continue;
        if (auto* text = track.binding->get_component<engine::ui::Text>()) Mix(track, *text);
    }
}
