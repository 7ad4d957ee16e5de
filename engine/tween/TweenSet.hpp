#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/tween/Tween.hpp"

namespace engine::tween {

enum class TweenType {
    Move = 0,
    LocalMove = 1,
    Rotate = 2,
    LocalRotate = 3,
    Scale = 4,
    Color = 5,
    Fade = 6,
    FillAmount = 7,
    Text = 8,
    ShakePosition = 9,
    ShakeRotation = 10,
    ShakeScale = 11,
    PunchPosition = 12,
    PunchRotation = 13,
    PunchScale = 14,
    AnchorPos = 15,
};

// One tween of a set, as scene data.
struct TweenDescription {
    std::string id;
    TweenType type = TweenType::Move;
    Ref<GameObject> target;  // empty: the set's own object
    float duration = 1;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: for ever
    LoopType loop_type = LoopType::Restart;
    float delay = 0;
    bool real_time = false;
    bool autoplay = true;
    bool relative = false;
    bool from = false;
    bool snapping = false;
    // The end value: end_vector for moves, rotations (Euler degrees), scales, shake strengths and
    // punches; end_float for fades and fill amounts; end_color; end_text.
    Vec3 end_vector{0, 0, 0};
    float end_float = 0;
    Color end_color;
    std::string end_text;
    int vibrato = 10;
    float randomness = 90;
    float elasticity = 1;
    bool fade_out = true;

    void describe(Fields& f);
};

// An object's tweens described as data and addressed by id, like the animation component of a tween
// package. Each tween is made when the set is first enabled (paused unless autoplay) and kept after it
// completes, so it can be played again. Enabling the set again restarts the autoplay tweens; disabling
// it pauses them all. A tween whose target cannot take it (a fade with no graphic) is skipped with a
// warning.
class TweenSet : public Behaviour {
public:
    TweenSet() = default;
    // A copy has the descriptions, not the running tweens.
    TweenSet(const TweenSet& o) : Behaviour(o), tweens(o.tweens) {}
    TweenSet& operator=(const TweenSet&) = delete;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    // Each returns how many tweens of that id it reached.
    std::size_t play(const std::string& id);
    std::size_t pause(const std::string& id);
    std::size_t restart(const std::string& id, bool include_delay = true);
    std::size_t rewind(const std::string& id);
    std::size_t complete(const std::string& id);
    std::size_t kill(const std::string& id);
    void play_all();
    void pause_all();
    void restart_all();
    void kill_all();

    // The running tween of the first description with that id (empty if none).
    Tween tween(const std::string& id);
    const std::vector<Tween>& live_tweens() const { return live_; }

    std::vector<TweenDescription> tweens;

private:
    Tween& live(std::size_t i);
    Tween make(const TweenDescription& d);
    template <class F>
    std::size_t each(const std::string& id, F f);

    std::vector<Tween> live_;
    bool made_ = false;
};

}  // namespace engine::tween
