/*
 * Plays timelines that switch objects on and off and work out subtitle text and weights. A roster
 * hook moves each enabled director's clock by the frame's delta, and advance() then applies the
 * wrap mode and calls evaluate(), which puts the tracks into the state for the current time.
 * Switching a target can run on_disable() on this very director, so the state flags are set before
 * targets are touched, and a Ref is checked before the director is used again.
 */
#include "engine/anim/PlayableDirector.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Roster.hpp"
#include "engine/core/Registry.hpp"
#include "engine/math/Math.hpp"

namespace engine {
namespace {
// Slack in seconds for the rounding error that builds up when frame deltas are summed.
constexpr double kEpsilon = 1e-6;

struct DirectorRoster : detail::Roster<PlayableDirector> {
    DirectorRoster() {
        auto& rt = Runtime::current();
        on(rt.hooks.after_update, [this, &rt] {
            for_each_active([&](PlayableDirector& d) {
                switch (d.time_update_mode) {
                    case DirectorUpdateMode::GameTime:
                        d.advance(rt.time_state().delta);
                        break;
                    case DirectorUpdateMode::DSPClock:
                    case DirectorUpdateMode::UnscaledGameTime:
                        d.advance(rt.time_state().unscaled_delta);
                        break;
                    // The director stays in the roster but its clock is left alone; the caller
                    // moves it with advance(), or with set_time() and evaluate().
                    case DirectorUpdateMode::Manual:
                        break;
                }
            });
        });
    }
};
}  // namespace

ENGINE_COMPONENT(PlayableDirector)

// ---- tracks ----------------------------------------------------------------------------------

bool TimelineClip::contains(double t) const {
    // Both bounds shift by the same amount, so clips that meet never overlap or leave a gap. With
    // clips 0 to 2 and 2 to 4, time 1.9999995 belongs to the second only.
    return t >= start - kEpsilon && t < end - kEpsilon;
}

float TimelineClip::weight_at(double t) const {
    if (!contains(t)) return 0;
    // The lower of the two ramps wins. For a clip from 0 to 4 with blends of 1 and 2, time 0.5
    // gives min(0.5, 1.75) = 0.5 and time 3 gives 1 / 2 = 0.5. A zero blend is skipped, which
    // avoids dividing by it.
    double w = 1;
    if (blend_in > 0) w = std::min(w, (t - start) / blend_in);
    if (blend_out > 0) w = std::min(w, (end - t) / blend_out);
    // Clamping removes the tiny negative weight possible just before start, where contains()
    // already accepts the time.
    return clamp01(static_cast<float>(w));
}

ActivationTrack& ActivationTrack::add_clip(double start, double end) {
    clips.push_back({start, end, 0, 0, {}});
    return *this;
}

SubtitleTrack& SubtitleTrack::add_clip(double start, double end, std::string text, double blend_in,
                                       double blend_out) {
    clips.push_back({start, end, blend_in, blend_out, std::move(text)});
    return *this;
}

// ---- director --------------------------------------------------------------------------------

void PlayableDirector::describe(Fields& f) {
    f("playOnAwake", play_on_awake);
    f("wrapMode", extrapolation_mode);
    f("timeUpdateMode", time_update_mode);
    f("initialTime", initial_time);
    f("duration", asset_duration);
    f("activationTracks", activation_tracks);
    f("subtitleTracks", subtitle_tracks);
}

void PlayableDirector::on_enable() {
    // Joining comes before play(), because a track may switch this object off during play() and
    // on_disable() must then find the member to remove.
    detail::Roster<PlayableDirector>::join<DirectorRoster>(this);
    if (play_on_awake) {
        time_ = initial_time;
        play();
    }
}

void PlayableDirector::on_disable() {
    stop();
    detail::Roster<PlayableDirector>::leave<DirectorRoster>(this);
}

double PlayableDirector::duration() const {
    // A positive asset_duration overrides the clips. Otherwise the latest clip end counts, muted
    // tracks included, and a timeline without clips lasts 0 seconds.
    if (asset_duration > 0) return asset_duration;
    double end = 0;
    for (const auto& t : activation_tracks)
        for (const auto& c : t.clips) end = std::max(end, c.end);
    for (const auto& t : subtitle_tracks)
        for (const auto& c : t.clips) end = std::max(end, c.end);
    return end;
}

void PlayableDirector::set_time(double t) {
    // Times past the end are accepted here; the next advance() applies the wrap mode to them.
    time_ = std::max(0.0, t);
}

void PlayableDirector::play() {
    if (running_ && playing_) return;
    // Skipped when resuming from a pause, so the time and the remembered active flags survive.
    if (!running_) {
        if (time_ >= duration() - kEpsilon) time_ = initial_time;
        // Must be recorded before evaluate() changes the targets, or Revert would restore the
        // timeline's own setting.
        for (auto& t : activation_tracks) t.active_before_play = t.target && t.target->active_self();
        // Set before evaluate(), so that if a track switches this object off, the stop() in
        // on_disable() sees a running timeline and ends it.
        running_ = true;
    }
    playing_ = true;
    Ref<PlayableDirector> self(this);
    evaluate();
    if (self) played.raise(*this);
}

void PlayableDirector::pause() {
    if (!running_ || !playing_) return;
    playing_ = false;
    paused.raise(*this);
}

void PlayableDirector::stop() {
    if (!running_) return;
    // Cleared first, so that a stop() re-entered through set_active() below returns at once.
    running_ = false;
    playing_ = false;
    for (auto& t : activation_tracks) {
        // Muted tracks are left out here just as in evaluate().
        if (t.muted || !t.target) continue;
        switch (t.post_playback_state) {
            case ActivationPostPlayback::Active:
                t.target->set_active(true);
                break;
            case ActivationPostPlayback::Inactive:
                t.target->set_active(false);
                break;
            case ActivationPostPlayback::Revert:
                t.target->set_active(t.active_before_play);
                break;
            case ActivationPostPlayback::LeaveAsIs:
                break;
        }
    }
    stopped.raise(*this);
}

void PlayableDirector::evaluate() {
    Ref<PlayableDirector> self(this);
    // One copy of the time serves all tracks, even if a callback calls set_time() midway.
    const double t = time_;
    // A target may hold this director (or be above it): switching it off stops the director.
    for (std::size_t i = 0; i < activation_tracks.size(); ++i) {
        // Fetched anew by index and not used after set_active(), whose callbacks might add tracks
        // and move the vector.
        ActivationTrack& track = activation_tracks[i];
        if (track.muted || !track.target) continue;
        bool inside = std::any_of(track.clips.begin(), track.clips.end(),
                                  [t](const TimelineClip& c) { return c.contains(t); });
        GameObject* target = track.target.get();
        if (target->active_self() != inside) target->set_active(inside);
        if (!self) return;
    }
    for (auto& track : subtitle_tracks) {
        // Results are reset before the muted check, so a muted track reads as empty text with
        // weight 0 instead of keeping old values.
        track.weights.assign(track.clips.size(), 0.0f);
        track.text.clear();
        track.weight = 0;
        if (track.muted) continue;
        for (std::size_t i = 0; i < track.clips.size(); ++i) {
            float w = track.clips[i].weight_at(t);
            track.weights[i] = w;
            // Later clips overwrite earlier ones whatever their weights: with 0.7 followed by 0.2,
            // the track shows the second text at 0.2.
            if (w > 0) {
                track.text = track.clips[i].text;
                track.weight = w;
            }
        }
    }
    evaluated.raise(*this);
}

void PlayableDirector::advance(double seconds) {
    if (!running_ || !playing_) return;
    time_ += seconds;
    const double end = duration();
    if (time_ < end - kEpsilon) {
        evaluate();
        return;
    }
    switch (extrapolation_mode) {
        case DirectorWrapMode::Hold:
            // Playback stays on, so each later frame passes the end again, is set back and
            // evaluates once more.
            time_ = end;
            evaluate();
            break;
        case DirectorWrapMode::Loop:
            // The overshoot carries over: with an end of 10, time 10.3 becomes 0.3. A time such as
            // 9.9999995 passes through fmod unchanged, so the next line moves it to 0.
            time_ = end > 0 ? std::fmod(time_, end) : 0;
            if (time_ > end - kEpsilon) time_ = 0;
            evaluate();
            break;
        case DirectorWrapMode::None: {
            time_ = end;
            Ref<PlayableDirector> self(this);
            // Evaluating at the end first switches off clips that finish there, before stop()
            // applies the post-playback states.
            evaluate();
            if (self) stop();
            break;
        }
    }
}

ActivationTrack& PlayableDirector::add_activation_track(GameObject* target, std::string name) {
    ActivationTrack t;
    t.name = std::move(name);
    t.target = target;
    // The returned reference is into the vector and may dangle once another track is added.
    activation_tracks.push_back(std::move(t));
    return activation_tracks.back();
}

SubtitleTrack& PlayableDirector::add_subtitle_track(std::string name, GameObject* binding) {
    SubtitleTrack t;
    t.name = std::move(name);
    t.binding = binding;
    subtitle_tracks.push_back(std::move(t));
    return subtitle_tracks.back();
}

SubtitleTrack* PlayableDirector::subtitle_track(std::string_view name) {
    for (auto& t : subtitle_tracks)
        if (t.name == name) return &t;
    return nullptr;
}

ActivationTrack* PlayableDirector::activation_track(std::string_view name) {
    for (auto& t : activation_tracks)
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace engine
