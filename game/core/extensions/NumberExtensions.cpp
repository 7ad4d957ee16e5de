#include "game/core/extensions/NumberExtensions.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Random.hpp"

namespace VantaTechnologyLibrary::Extensions {

namespace {
// value modulo period, moved into [0, period). A tiny negative remainder plus the period rounds to
// the period itself in floats; that is the same angle as 0.
float normalized(float value, float period) {
    float r = std::fmod(value, period);
    if (r < 0) r += period;
    return r >= period ? 0.0f : r;
}
}  // namespace

float FloatExtensions::rotationNormalizedDeg(float rotation) {
    return normalized(rotation, 360.0f);
}

float FloatExtensions::rotationNormalizedRad(float rotation) {
    return normalized(rotation, std::numbers::pi_v<float>);
}

float NumericalExtensions::LinearRemap(float value, float valueRangeMin, float valueRangeMax,
                                       float newRangeMin, float newRangeMax) {
    return (value - valueRangeMin) / (valueRangeMax - valueRangeMin) * (newRangeMax - newRangeMin) +
           newRangeMin;
}

float NumericalExtensions::WithRandomSign(float value, float negativeProbability) {
    return engine::random::value() < negativeProbability ? -value : value;
}

int IntExtensions::indexOfFirstTrueBit(int value) {
    for (int i = 0; i < 32; ++i)
        if (value & POWERS_OF_2[static_cast<std::size_t>(i)]) return i;
    return -1;
}

int IntExtensions::indexOfFirstFalseBit(int value) {
    return indexOfFirstTrueBit(~value);
}

}  // namespace VantaTechnologyLibrary::Extensions
