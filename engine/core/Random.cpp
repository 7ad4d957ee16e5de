/*
 * Draws random numbers from the current runtime's generator unless values have been queued, in
 * which case each draw takes the oldest one first. Both range() overloads clamp a queued value to
 * their bounds, and value() is a float range from 0 to 1.
 */
#include "engine/core/Random.hpp"

#include <algorithm>
#include <deque>
#include <random>

#include "engine/core/Runtime.hpp"
#include "engine/core/Statics.hpp"

namespace engine::random {
namespace {
std::deque<double>& queued() {
    static std::deque<double> q;
    return q;
}
// Exists for its initializer, which registers the queue's clearing as a reset hook during static
// initialization.
[[maybe_unused]] const bool reset_registered = [] {
    statics::on_reset([] { queued().clear(); });
    return true;
}();
bool take(double& v) {
    auto& q = queued();
    if (q.empty()) return false;
    v = q.front();
    q.pop_front();
    return true;
}
}  // namespace

int range(int lo, int hi) {
    if (hi <= lo) return lo;
    double q;
    // The upper bound is exclusive: range(0, 3) with 7 queued returns 2. An empty range has
    // already returned lo without using up a queued value.
    if (take(q)) return std::clamp(static_cast<int>(q), lo, hi - 1);
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(Runtime::current().random_engine());
}

float range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    double q;
    if (take(q)) return std::clamp(static_cast<float>(q), lo, hi);
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    // Both ends included: scale a draw from [0, 1] and clamp rounding.
    float t = d(Runtime::current().random_engine());
    return std::clamp(lo + (hi - lo) * t, lo, hi);
}

float value() { return range(0.0f, 1.0f); }

void seed(std::uint32_t s) { Runtime::current().random_engine().seed(s); }

void queue(std::vector<double> values) {
    for (double v : values) queued().push_back(v);
}

void clear_queue() { queued().clear(); }

}  // namespace engine::random
