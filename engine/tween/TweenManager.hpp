#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/Tween.hpp"

namespace engine::tween {

// The runtime's tweens, moved on after update() each frame: game-time tweens by the scaled frame time,
// real-time ones by the unscaled frame time.
class TweenManager : public RuntimeService {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void add(std::shared_ptr<detail::TweenData> t);
    // Every tween not yet killed, in creation order.
    std::vector<std::shared_ptr<detail::TweenData>> live() const;
    std::size_t count() const;

private:
    void step();

    Runtime& runtime_;
    Event<>::Token token_ = 0;
    std::vector<std::shared_ptr<detail::TweenData>> tweens_;
};

// ---- by id (ids given as numbers are the same as their decimal text) and by target.
// Each returns how many tweens it reached.
std::size_t kill(const std::string& id, bool complete = false);
std::size_t kill(const Object* target, bool complete = false);
std::size_t kill_all(bool complete = false);
std::size_t pause(const std::string& id);
std::size_t pause(const Object* target);
std::size_t pause_all();
std::size_t play(const std::string& id);
std::size_t play(const Object* target);
std::size_t play_all();
std::size_t restart(const std::string& id, bool include_delay = true);
std::size_t restart(const Object* target, bool include_delay = true);
std::size_t complete(const std::string& id);
std::size_t complete(const Object* target);

template <std::integral I>
std::size_t kill(I id, bool complete = false) {
    return kill(std::to_string(id), complete);
}
template <std::integral I>
std::size_t pause(I id) {
    return pause(std::to_string(id));
}
template <std::integral I>
std::size_t play(I id) {
    return play(std::to_string(id));
}
template <std::integral I>
std::size_t restart(I id, bool include_delay = true) {
    return restart(std::to_string(id), include_delay);
}
template <std::integral I>
std::size_t complete(I id) {
    return complete(std::to_string(id));
}

// A tween of the target (or with the id) that is neither killed nor complete; only_playing leaves out
// paused ones.
bool is_tweening(const Object* target, bool only_playing = false);
bool is_tweening(const std::string& id, bool only_playing = false);
std::vector<Tween> tweens_of(const Object* target);
std::vector<Tween> tweens_with_id(const std::string& id);
// Tweens not yet killed.
std::size_t active_count();

}  // namespace engine::tween
