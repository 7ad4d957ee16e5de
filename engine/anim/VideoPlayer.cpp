/*
 * Runs a video's clock without decoding anything. A roster hook calls advance() on each enabled
 * player, which moves the time by the scaled delta and, at the end, either wraps or stops before
 * raising loop_point_reached. pause() keeps the position, while stop() rewinds.
 */
#include "engine/anim/VideoPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Roster.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
namespace {
constexpr double kEpsilon = 1e-6;

struct VideoRoster : detail::Roster<VideoPlayer> {
    VideoRoster() {
        auto& rt = Runtime::current();
        on(rt.hooks.after_update, [this, &rt] {
            for_each_active([&](VideoPlayer& v) {
                // DSPTime and UnscaledGameTime both take the unscaled delta.
                v.advance(v.time_update_mode == VideoTimeUpdateMode::GameTime
                              ? rt.time_state().delta
                              : rt.time_state().unscaled_delta);
            });
        });
    }
};
}  // namespace

ENGINE_COMPONENT(VideoPlayer)

void VideoPlayer::describe(Fields& f) {
    f("url", url);
    f("length", clip_length);
    f("isLooping", is_looping);
    f("playOnAwake", play_on_awake);
    f("playbackSpeed", playback_speed);
    f("timeUpdateMode", time_update_mode);
}

void VideoPlayer::on_enable() {
    detail::Roster<VideoPlayer>::join<VideoRoster>(this);
    if (play_on_awake) play();
}

void VideoPlayer::on_disable() {
    stop();
    detail::Roster<VideoPlayer>::leave<VideoRoster>(this);
}

void VideoPlayer::play() {
    if (playing_) return;
    if (!paused_ && time_ >= clip_length - kEpsilon) time_ = 0;  // a finished video starts over
    playing_ = true;
    paused_ = false;
    started.raise(*this);
}

void VideoPlayer::pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void VideoPlayer::set_time(double t) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    time_ = std::clamp(t, 0.0, std::max(0.0, clip_length));
}

void VideoPlayer::advance(double seconds) {
    if (!playing_) return;
    time_ += seconds * playback_speed;
    if (time_ < clip_length - kEpsilon) return;
    if (is_looping && clip_length > 0) {
        // With a length of 5, time 5.2 becomes 0.2. A step spanning several laps still raises the
        // event once.
        time_ = std::fmod(time_, clip_length);
        if (time_ > clip_length - kEpsilon) time_ = 0;
    } else {
        time_ = clip_length;
        playing_ = false;
    }
    // Raised last, so a handler sees the final state and can call play() to restart.
    loop_point_reached.raise(*this);
}

}  // namespace engine
