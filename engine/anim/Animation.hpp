#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// How a clip ends. Default takes the component's wrap mode (which, left at Default, plays once).
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct AnimationClipInfo {
    std::string name;
    float length = 1;
    WrapMode wrap_mode = WrapMode::Default;
    std::vector<AnimationEvent> events;

    void describe(Fields& f) {
        f("name", name);
        f("length", length);
        f("wrapMode", wrap_mode);
        f("events", events);
    }
};

// The legacy clip player: one clip at a time, chosen by name. A clip that plays once stops at its
// end; a looping or ping-pong one runs until stopped; ClampForever holds its last frame and counts
// as playing. Clip events reach the object by name, as the animator's do. With an empty clip list
// (a bare component in a test or on a stand-in model) any name plays, as a looping 1 s clip.
class Animation : public Behaviour {
public:
    std::vector<AnimationClipInfo> clips;
    std::string clip;  // the default clip: play() and play_automatically use it
    bool play_automatically = true;
    WrapMode wrap_mode = WrapMode::Default;

    Animation() = default;
    // Template copies are made from the description: settings only, never what it is doing.
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    AnimationClipInfo& add_clip(std::string name, float length, WrapMode wrap = WrapMode::Default);
    bool has_clip(std::string_view name) const;
    int clip_count() const { return static_cast<int>(clips.size()); }

    // False, with a warning, when there is no such clip.
    bool play();
    bool play(std::string_view name);
    // Headless there is nothing to blend: the clip starts at once.
    bool cross_fade(std::string_view name, float fade_length = 0.3f);
    void stop();
    void stop(std::string_view name);
    void rewind();
    bool is_playing() const { return playing_; }
    bool is_playing(std::string_view name) const { return playing_ && playing_clip_ == name; }
    const std::string& playing_clip() const { return playing_clip_; }
    double time() const { return clock_.time; }

    // Runs the playing clip for the seconds; the engine calls it every frame with the game time.
    void advance(double seconds);

private:
    const AnimationClipInfo* find(std::string_view name) const;
    WrapMode effective_wrap(const AnimationClipInfo* c) const;

    bool playing_ = false;
    std::string playing_clip_;
    detail::ClipClock clock_;
    unsigned generation_ = 0;
};

}  // namespace engine
