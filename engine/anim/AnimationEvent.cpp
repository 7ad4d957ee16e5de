/*
 * Turns a step of clip time into event calls. advance_clip moves the clock, gathers the events
 * that the step covers, sorts them by time and hands them to the caller's callback until one call
 * returns false. send_event delivers one event by name and reports whether its object can receive
 * more, which gives such a callback its answer.
 */
#include "engine/anim/AnimationEvent.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"

namespace engine::detail {
namespace {
// Frame times are sums of 1/60; an event exactly on a frame boundary belongs to that frame.
constexpr double kEpsilon = 1e-6;
// A huge step over a short looping clip would otherwise fire its events thousands of times.
constexpr long long kMaxCycles = 16;
}  // namespace

void advance_clip(ClipClock& clock, double seconds, float length, bool loop,
                  const std::vector<AnimationEvent>& events,
                  const std::function<bool(const AnimationEvent&)>& fire) {
    // The clock moves before anything fires, so a handler reads the time at the end of the step.
    const double from = clock.time;
    const double to = from + std::max(0.0, seconds);
    // Normally the step excludes its start and includes its end: an event at 0.5 fires in the step
    // ending there, not again in the next.
    const bool include_from = clock.fresh;
    clock.time = to;
    clock.fresh = false;
    if (events.empty()) return;

    const double len = length > 0 ? length : 0.0;
    struct Due {
        double at;
        std::size_t index;
    };
    std::vector<Due> due;
    auto consider = [&](double at, std::size_t i) {
        bool after_from = include_from ? at >= from - kEpsilon : at > from + kEpsilon;
        if (after_from && at <= to + kEpsilon) due.push_back({at, i});
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        // A normalized time of 0.25 in a 2 s clip gives 0.5 s.
        double offset = e.normalized ? e.time * len : e.time;
        if (offset < 0 || offset > len + kEpsilon) continue;  // outside the clip: never reached
        if (!loop || len <= 0) {
            consider(offset, i);
            continue;
        }
        long long first = static_cast<long long>(std::floor((from - kEpsilon) / len));
        long long last = static_cast<long long>(std::floor((to + kEpsilon) / len));
        first = std::max(first, last - kMaxCycles);
        for (long long k = first; k <= last; ++k) consider(static_cast<double>(k) * len + offset, i);
    }
    // Stable, so events due at the same time keep their list order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    for (const Due& d : due)
        if (!fire(events[d.index])) return;
}

bool send_event(GameObject* go, const AnimationEvent& e) {
    // The handler may destroy the object, hence the Ref taken before sending.
    Ref<GameObject> keep(go);
    send_message(go, e.function_name);
    return keep && keep->active_in_hierarchy();
}

}  // namespace engine::detail
