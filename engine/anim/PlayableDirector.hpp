#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

// A stretch of a timeline track, in seconds. A clip counts from start (included) to end (excluded).
// Its weight rises linearly from 0 to 1 over blend_in, stays 1, and falls back to 0 over blend_out.
struct TimelineClip {
    double start = 0;
    double end = 0;
    double blend_in = 0;
    double blend_out = 0;
    std::string text;  // what a subtitle clip shows; unused by activation clips

    bool contains(double t) const;
    float weight_at(double t) const;

    void describe(Fields& f) {
        f("start", start);
        f("end", end);
        f("blendIn", blend_in);
        f("blendOut", blend_out);
        f("text", text);
    }
};

// What an activation track leaves its object as when the timeline stops.
enum class ActivationPostPlayback { Active = 0, Inactive = 1, Revert = 2, LeaveAsIs = 3 };

// Keeps its target active exactly inside its clips while the timeline plays or is evaluated.
struct ActivationTrack {
    std::string name;
    Ref<GameObject> target;
    std::vector<TimelineClip> clips;
    ActivationPostPlayback post_playback_state = ActivationPostPlayback::LeaveAsIs;
    bool muted = false;

    ActivationTrack& add_clip(double start, double end);

    void describe(Fields& f) {
        f("name", name);
        f("target", target);
        f("clips", clips);
        f("postPlaybackState", post_playback_state);
        f("muted", muted);
    }

    // The target's own active flag when playback began (for Revert).
    bool active_before_play = false;
};

// Subtitle clips bound to the object of a text widget. Every evaluation works out each clip's weight
// at the timeline's time and the track's mix: the text and weight of the last clip whose weight is
// above 0 (empty and 0 between clips). The game's subtitle behaviour reads them (or the per-clip
// weights) when the director raises `evaluated`, and draws the text with that alpha.
struct SubtitleTrack {
    std::string name;
    Ref<GameObject> binding;
    std::vector<TimelineClip> clips;
    bool muted = false;

    SubtitleTrack& add_clip(double start, double end, std::string text, double blend_in = 0,
                            double blend_out = 0);

    void describe(Fields& f) {
        f("name", name);
        f("binding", binding);
        f("clips", clips);
        f("muted", muted);
    }

    // The last evaluation.
    std::vector<float> weights;  // one per clip
    std::string text;
    float weight = 0;
    float clip_weight(std::size_t index) const { return index < weights.size() ? weights[index] : 0.0f; }
};

enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
// DSPClock runs on real time here (there is no audio clock to follow); Manual never advances.
enum class DirectorUpdateMode { DSPClock = 0, GameTime = 1, UnscaledGameTime = 2, Manual = 3 };
enum class PlayState { Paused = 0, Playing = 1 };

// The timeline player. With play_on_awake it starts from initial_time whenever its object becomes
// active (and stops when it becomes inactive). At its end a timeline that does not wrap (None)
// stops, Hold keeps playing on its last frame, Loop starts over. `stopped` is raised whenever
// playback ends: at the end, by stop(), or by the object going inactive.
class PlayableDirector : public Behaviour {
public:
    bool play_on_awake = true;
    DirectorWrapMode extrapolation_mode = DirectorWrapMode::None;
    DirectorUpdateMode time_update_mode = DirectorUpdateMode::GameTime;
    double initial_time = 0;
    double asset_duration = 0;  // 0: the end of the last clip
    std::vector<ActivationTrack> activation_tracks;
    std::vector<SubtitleTrack> subtitle_tracks;

    Event<PlayableDirector&> played;
    Event<PlayableDirector&> paused;
    Event<PlayableDirector&> stopped;
    Event<PlayableDirector&> evaluated;

    PlayableDirector() = default;
    // Template copies are made from the description: settings only, never what it is doing.
    PlayableDirector(const PlayableDirector&) = delete;
    PlayableDirector& operator=(const PlayableDirector&) = delete;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    // Starts (from the current time, or from initial_time once the end was reached) or resumes.
    void play();
    void pause();
    void resume() { play(); }
    // Ends playback: activation tracks take their post-playback state and `stopped` is raised.
    // The time stays where it was. Nothing happens when it is not playing or paused.
    void stop();
    // Applies the tracks at the current time (also when stopped).
    void evaluate();

    double time() const { return time_; }
    // Takes effect at the next evaluation.
    void set_time(double t);
    double duration() const;
    PlayState state() const { return playing_ ? PlayState::Playing : PlayState::Paused; }
    DirectorWrapMode wrap_mode() const { return extrapolation_mode; }
    void set_wrap_mode(DirectorWrapMode m) { extrapolation_mode = m; }

    ActivationTrack& add_activation_track(GameObject* target, std::string name = {});
    SubtitleTrack& add_subtitle_track(std::string name, GameObject* binding = nullptr);
    SubtitleTrack* subtitle_track(std::string_view name);
    ActivationTrack* activation_track(std::string_view name);

    // Moves the time on by the seconds and evaluates; the engine calls it every frame while playing.
    void advance(double seconds);

private:
    bool running_ = false;  // played and not yet stopped (playing or paused)
    bool playing_ = false;
    double time_ = 0;
};

}  // namespace engine
