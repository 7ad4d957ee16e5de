/*
 * Plays one named clip at a time by moving a clock forward, sending the clip's events and ending
 * clips that play once. Enabled components join a shared roster, whose after-update hook advances
 * the active ones by the frame's time. Starting or stopping resets the clock and raises a
 * generation counter, which lets advance() notice that an event handler changed playback during
 * the step.
 */
#include "engine/anim/Animation.hpp"

#include "engine/anim/Roster.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
namespace {
// Used when the playing name has no entry in clips, which play() allows while the list is empty.
constexpr float kBareClipLength = 1.0f;

struct AnimationRoster : detail::Roster<Animation> {
    AnimationRoster() {
        auto& rt = Runtime::current();
        on(rt.hooks.after_update,
           [this, &rt] { for_each_active([&](Animation& a) { a.advance(rt.time_state().delta); }); });
    }
};
}  // namespace

ENGINE_COMPONENT(Animation)

void Animation::describe(Fields& f) {
    f("clips", clips);
    f("clip", clip);
    f("playAutomatically", play_automatically);
    f("wrapMode", wrap_mode);
}

void Animation::on_enable() {
    detail::Roster<Animation>::join<AnimationRoster>(this);
    if (play_automatically && !clip.empty()) play();
}

void Animation::on_disable() {
    // Resets the clock, so enabling again starts a clip from its beginning instead of resuming it.
    stop();
    detail::Roster<Animation>::leave<AnimationRoster>(this);
}

AnimationClipInfo& Animation::add_clip(std::string name, float length, WrapMode wrap) {
    clips.push_back({std::move(name), length, wrap, {}});
    // The first clip added becomes the default unless one was already set.
    if (clip.empty()) clip = clips.back().name;
    // The reference points into the vector, so adding another clip may invalidate it.
    return clips.back();
}

const AnimationClipInfo* Animation::find(std::string_view name) const {
    // With duplicate names the first entry wins.
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::has_clip(std::string_view name) const {
    return find(name) != nullptr;
}

WrapMode Animation::effective_wrap(const AnimationClipInfo* c) const {
    // A name without an entry loops until it is stopped.
    if (!c) return WrapMode::Loop;
    // The clip's own mode comes first, then the component's; if both are Default, the result is
    // Once.
    WrapMode w = c->wrap_mode != WrapMode::Default ? c->wrap_mode : wrap_mode;
    return w == WrapMode::Default ? WrapMode::Once : w;
}

bool Animation::play() {
    return play(clip);
}

bool Animation::play(std::string_view name) {
    // An unknown name is refused before any state changes, so the current clip plays on. With no
    // clips at all, any non-empty name is accepted.
    if (!find(name) && !clips.empty()) {
        log::warning("Animation on '" + (game_object() ? game_object()->name() : std::string("?")) +
                     "': no clip named '" + std::string(name) + "'");
        return false;
    }
    if (name.empty()) return false;
    playing_ = true;
    playing_clip_ = std::string(name);
    clock_ = detail::ClipClock{};
    ++generation_;
    return true;
}

bool Animation::cross_fade(std::string_view name, float /*fade_length*/) {
    return play(name);
}

void Animation::stop() {
    playing_ = false;
    clock_ = detail::ClipClock{};
    ++generation_;
}

void Animation::stop(std::string_view name) {
    if (playing_clip_ == name) stop();
}

void Animation::rewind() {
    // The generation stays the same, so a playing clip simply continues from the start.
    clock_ = detail::ClipClock{};
}

void Animation::advance(double seconds) {
    if (!playing_) return;
    const AnimationClipInfo* c = find(playing_clip_);
    const float length = c ? c->length : kBareClipLength;
    const WrapMode wrap = effective_wrap(c);
    const bool loops = wrap == WrapMode::Loop || wrap == WrapMode::PingPong;
    if (c && !c->events.empty()) {
        // Remembered because an event handler may call play() or stop(), or destroy this
        // component.
        const unsigned generation = generation_;
        Ref<Animation> self(this);
        // A ping-pong clip's events fire once per pass, timed from the start of each pass.
        detail::advance_clip(clock_, seconds, length, loops, c->events, [&](const AnimationEvent& e) {
            // Returning false ends the dispatch. The reference is tested before generation_, which
            // is a member and can't be read once the component is gone.
            return detail::send_event(game_object(), e) && self && generation_ == generation;
        });
        if (!self || generation_ != generation) return;
    } else {
        detail::advance_clock(clock_, seconds);
    }
    // The tolerance absorbs rounding: with length 1.0, a clock at 0.9999995 counts as finished and
    // is then set to exactly 1.0.
    if (wrap == WrapMode::Once && clock_.time >= length - 1e-6) {
        playing_ = false;
        clock_.time = length;
    }
}

}  // namespace engine
