#pragma once

#include <array>
#include <cstddef>

namespace VantaTechnologyLibrary::Extensions {

class FloatExtensions {
public:
    static float rotationNormalizedDeg(float rotation);  // [0, 360)
    static float rotationNormalizedRad(float rotation);  // [0, pi)
};

class NumericalExtensions {
public:
    // Maps the value from one range onto another; not clamped.
    static float LinearRemap(float value, float valueRangeMin, float valueRangeMax, float newRangeMin,
                             float newRangeMax);
    // -value with the given probability (a draw of engine::random), else the value.
    static float WithRandomSign(float value, float negativeProbability = 0.5f);
};

class IntExtensions {
public:
    // 1 << 0 .. 1 << 31 (the last is the sign bit).
    static constexpr std::array<int, 32> POWERS_OF_2 = [] {
        std::array<int, 32> powers{};
        for (std::size_t i = 0; i < 32; ++i) powers[i] = static_cast<int>(1u << i);
        return powers;
    }();

    static int indexOfFirstTrueBit(int value);   // lowest set bit, -1 for 0
    static int indexOfFirstFalseBit(int value);  // lowest clear bit, -1 when all are set
};

}  // namespace VantaTechnologyLibrary::Extensions
