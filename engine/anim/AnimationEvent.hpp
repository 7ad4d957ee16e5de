#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fields.hpp"

namespace engine {

class GameObject;

// A call by name at a point of a clip: the clip's object receives the message `function_name`
// (engine::send_message), which components register in their describe (f.message("EnableHit", ...)).
// The time is in seconds from the clip's start, or a fraction of its length when `normalized`.
struct AnimationEvent {
    std::string function_name;
    float time = 0;
    bool normalized = false;

    void describe(Fields& f) {
        f("functionName", function_name);
        f("time", time);
        f("normalized", normalized);
    }
};

namespace detail {

// A clip's clock: seconds since it began, growing without bound (a looping clip is in its cycle
// floor(time / length)).
struct ClipClock {
    double time = 0;
    bool fresh = true;  // nothing has advanced it yet: an event at 0 is still due
};

// Advances the clock by `seconds` and calls `fire` for each event passed over, in time order.
// A looping clip fires its events once per cycle crossed; one that does not loop fires only the
// events within its length. `fire` returns false to stop (the clip was replaced or switched off).
void advance_clip(ClipClock& clock, double seconds, float length, bool loop,
                  const std::vector<AnimationEvent>& events,
                  const std::function<bool(const AnimationEvent&)>& fire);

// The same for a clip without events: only the clock moves.
inline void advance_clock(ClipClock& clock, double seconds) {
    clock.time = clock.time + (seconds > 0.0 ? seconds : 0.0);
    clock.fresh = false;
}

// Sends the event's message to the object; true while the object is still active afterwards.
bool send_event(GameObject* go, const AnimationEvent& e);

}  // namespace detail
}  // namespace engine
