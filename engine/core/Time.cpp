/*
 * Measures real frame time and gives game code the current runtime's time values. Inside a fixed
 * step, the delta functions and time() switch to fixed values, so the same code works in both
 * kinds of update.
 */
#include "engine/core/Time.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"

namespace engine {

WallClock::WallClock() : last_(std::chrono::steady_clock::now()) {}

double WallClock::next_frame_seconds() {
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    // Takes the real time, not the capped one: after a 5 second stall the frame gets 1/3 second
    // and the rest is dropped.
    last_ = now;
    // A long stall (a debugger, a suspended laptop) must not turn into one giant step.
    return std::min(dt, 1.0 / 3.0);
}

namespace time {
namespace {
Runtime::TimeState& ts() { return Runtime::current().time_state(); }
}  // namespace

float delta_time() { return static_cast<float>(ts().in_fixed ? ts().fixed_delta : ts().delta); }
float unscaled_delta_time() { return static_cast<float>(ts().in_fixed ? ts().fixed_delta : ts().unscaled_delta); }
double time() { return ts().in_fixed ? ts().fixed_time : ts().time; }
double unscaled_time() { return ts().unscaled_time; }
double realtime_since_startup() { return ts().unscaled_time; }
float fixed_delta_time() { return static_cast<float>(ts().fixed_delta); }
long long frame_count() { return ts().frame_count; }
float time_scale() { return static_cast<float>(ts().time_scale); }
// A negative scale becomes 0, so time can stop but not run backwards.
void set_time_scale(float scale) { ts().time_scale = std::max(0.0f, scale); }
bool in_fixed_step() { return ts().in_fixed; }
}  // namespace time

}  // namespace engine
