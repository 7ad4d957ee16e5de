/*
 * Maps linear progress to eased progress and keeps no state between calls. evaluate() settles both
 * ends itself, then picks a formula by the Ease value. Outside Linear and the Sine eases, a family
 * rests on one basic curve, and in_of() and in_out_of() mirror it into the other forms.
 */
#include "engine/tween/Ease.hpp"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas that meet at height 1. n is d squared, so the first arc reaches 1 at t = 1 / d;
// there the second arc, shifted to its own middle, gives 0.25 + 0.75 = 1 as well.
float out_bounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float out_elastic(float t, float amplitude) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Amplitudes below 1 would not reach the target; the period stays 0.3 of the tween.
    float a = std::max(1.0f, amplitude);
    const float p = 0.3f;
    // The phase shift makes the curve start at 0: with a = 1, s is 0.075 and the sine at t = 0 is
    // -1. asin needs 1 / a to be at most 1, which the clamp above ensures.
    float s = p / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

// In from Out and InOut from In, by symmetry.
template <class F>
float in_of(F out, float t) {
    // The mirror is its own inverse, so it also makes Out from In: OutQuad at 0.25 is 1 - 0.75 *
    // 0.75 = 0.4375.
    return 1 - out(1 - t);
}
template <class F>
float in_out_of(F in, float t) {
    // Expects an In curve; for quad, 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}

}  // namespace

float evaluate(Ease ease, float t, float s) {
    // Exact ends matter: the Expo formula, for one, is still 2^-10 away from its end there.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto pow_in = [](float n) { return [n](float x) { return std::pow(x, n); }; };
    auto expo_in = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); };
    auto circ_in = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
    // Dips below 0 while x < s / (s + 1), about 0.63 by default, and still ends at 1.
    auto back_in = [s](float x) { return x * x * ((s + 1) * x - s); };
    auto elastic_out = [s](float x) { return out_elastic(x, s); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return in_of(pow_in(2), t);
        case Ease::InOutQuad:
            return in_out_of(pow_in(2), t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return in_of(pow_in(3), t);
        case Ease::InOutCubic:
            return in_out_of(pow_in(3), t);
        case Ease::InQuart:
            return pow_in(4)(t);
        case Ease::OutQuart:
            return in_of(pow_in(4), t);
        case Ease::InOutQuart:
            return in_out_of(pow_in(4), t);
        case Ease::InQuint:
            return pow_in(5)(t);
        case Ease::OutQuint:
            return in_of(pow_in(5), t);
        case Ease::InOutQuint:
            return in_out_of(pow_in(5), t);
        case Ease::InExpo:
            return expo_in(t);
        case Ease::OutExpo:
            return in_of(expo_in, t);
        case Ease::InOutExpo:
            return in_out_of(expo_in, t);
        case Ease::InCirc:
            return circ_in(t);
        case Ease::OutCirc:
            return in_of(circ_in, t);
        case Ease::InOutCirc:
            return in_out_of(circ_in, t);
        case Ease::InElastic:
            return in_of(elastic_out, t);
        case Ease::OutElastic:
            return elastic_out(t);
        case Ease::InOutElastic:
            // Only the Out form is written, so it is turned into an In curve first; Bounce does
            // the same.
            return in_out_of([&](float x) { return 1 - elastic_out(1 - x); }, t);
        case Ease::InBack:
            return back_in(t);
        case Ease::OutBack:
            return in_of(back_in, t);
        case Ease::InOutBack:
            return in_out_of(back_in, t);
        case Ease::InBounce:
            return in_of(out_bounce, t);
        case Ease::OutBounce:
            return out_bounce(t);
        case Ease::InOutBounce:
            return in_out_of([](float x) { return 1 - out_bounce(1 - x); }, t);
    }
    return t;
}

}  // namespace engine::tween
