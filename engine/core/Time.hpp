#pragma once

#include <chrono>
#include <memory>

namespace engine {

// Where a frame's real seconds come from: the wall clock in the program, a fixed clock in tests.
class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the previous frame.
    virtual double next_frame_seconds() = 0;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(double frames_per_second = 60.0) : dt_(1.0 / frames_per_second) {}
    double next_frame_seconds() override { return dt_; }
    double frame_seconds() const { return dt_; }

private:
    double dt_;
};

class WallClock : public Clock {
public:
    WallClock();
    double next_frame_seconds() override;

private:
    std::chrono::steady_clock::time_point last_;
};

// The time of the running runtime.
namespace time {
float delta_time();           // scaled; the fixed delta inside fixed_update
float unscaled_delta_time();
double time();                // scaled seconds since start (fixed time inside fixed_update)
double unscaled_time();
double realtime_since_startup();
float fixed_delta_time();
long long frame_count();
float time_scale();
void set_time_scale(float scale);
bool in_fixed_step();
}  // namespace time

}  // namespace engine
