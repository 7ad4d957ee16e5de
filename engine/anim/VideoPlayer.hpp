#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {

// DSPTime follows real time here (there is no audio clock headless).
enum class VideoTimeUpdateMode { DSPTime = 0, GameTime = 1, UnscaledGameTime = 2 };

// A video player. Headless it decodes nothing and just runs its clock over the clip's length.
// `loop_point_reached` is raised each time the end is reached: a looping video starts over, one
// that does not loop stops there. With play_on_awake it plays whenever its object becomes active;
// going inactive stops it.
class VideoPlayer : public Behaviour {
public:
    std::string url;  // the clip, as data: its name or address
    double clip_length = 0;
    bool is_looping = false;
    bool play_on_awake = true;
    float playback_speed = 1;
    VideoTimeUpdateMode time_update_mode = VideoTimeUpdateMode::DSPTime;

    Event<VideoPlayer&> started;
    Event<VideoPlayer&> loop_point_reached;

    VideoPlayer() = default;
    // Template copies are made from the description: settings only, never what it is doing.
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    void play();
    void pause();
    // Stops and goes back to the start.
    void stop();
    bool is_playing() const { return playing_; }
    bool is_paused() const { return paused_; }
    double time() const { return time_; }
    void set_time(double t);
    double length() const { return clip_length; }

    // Runs the clock for the seconds; the engine calls it every frame.
    void advance(double seconds);

private:
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
};

}  // namespace engine
