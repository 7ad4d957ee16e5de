/*
 * Pins exact results of small helpers for angles, bits, curves, geometry and random signs, mostly
 * through tables of inputs and expected outputs. Two kinds of state appear: a bias context that
 * the caller owns and passes back in, and a queue of random draws that the last test fills before
 * calling the helper. Comparison is exact where the arithmetic allows it, with a tolerance where
 * sines, cosines or pi bring rounding.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "ExtensionsTestSupport.hpp"
#include "engine/core/Random.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/extensions/AssortedExtensions.hpp"
#include "game/core/extensions/ComponentExtensions.hpp"
#include "game/core/extensions/NumberExtensions.hpp"
#include "game/core/extensions/VectorExtensions.hpp"

using namespace VantaTechnologyLibrary::Extensions;
using engine::Vec2;
using engine::Vec3;

// The rows fit a remainder by 360 that keeps its sign, after which only a remainder above 180
// loses a full turn. So 190 becomes -170 and 540 stops at exactly 180, while -190 stays as it is.
TEST(ExtensionsAngles, ClampAngleFoldsOnlyTheUpperHalfTurn) {
    struct Case {
        float in, out;
    } cases[] = {
        {190, -170}, {-190, -190}, {180, 180}, {540, 180}, {-540, -180}, {360, 0}, {725, 5},
    };
    for (auto c : cases) EXPECT_FLOAT_EQ(AssortedExtensions::ClampAngle(c.in), c.out) << c.in;
}

TEST(ExtensionsAngles, NormalisedAnglesStayWithinOneTurn) {
    struct Case {
        // The row -1e-6 guards a rounding trap: floats near 360 lie about 3e-5 apart, so adding a
        // full turn to it gives exactly 360, which must still come out as 0.
        float in, out;
    } cases[] = {{-90, 270}, {720, 0}, {45, 45}, {-360, 0}, {-1e-6f, 0}};
    for (auto c : cases) {
        EXPECT_FLOAT_EQ(AssortedExtensions::ClampAngle360(c.in), c.out) << c.in;
        EXPECT_FLOAT_EQ(FloatExtensions::rotationNormalizedDeg(c.in), c.out) << c.in;
    }
    const float pi = std::numbers::pi_v<float>;
    EXPECT_NEAR(FloatExtensions::rotationNormalizedRad(-pi / 2), pi / 2, 1e-6f);
    EXPECT_NEAR(FloatExtensions::rotationNormalizedRad(3 * pi / 2), pi / 2, 1e-6f);
    EXPECT_NEAR(FloatExtensions::rotationNormalizedRad(-3 * pi / 2), pi / 2, 1e-6f);
}

// -1 is the answer when no such bit exists: 0 has no set bit and -1 has no clear one.
TEST(ExtensionsBits, FirstTrueAndFalseBits) {
    struct Case {
        int value, firstTrue, firstFalse;
    } cases[] = {
        {0, -1, 0}, {12, 2, 0}, {1, 0, 1}, {7, 0, 3}, {-1, 0, -1}, {INT_MIN, 31, 0}, {INT_MAX, 0, 31},
    };
    for (auto c : cases) {
        EXPECT_EQ(IntExtensions::indexOfFirstTrueBit(c.value), c.firstTrue) << c.value;
        EXPECT_EQ(IntExtensions::indexOfFirstFalseBit(c.value), c.firstFalse) << c.value;
    }
    EXPECT_EQ(IntExtensions::POWERS_OF_2[10], 1024);
    EXPECT_EQ(IntExtensions::POWERS_OF_2[31], INT_MIN);
}

// The second argument is a bit index, not a mask: 5 (binary 101) holds layers 0 and 2. Layer 31 is
// the sign bit, so a check for a result greater than zero would fail the INT_MIN row.
TEST(ExtensionsBits, MaskContainsTestsOneLayerBit) {
    struct Case {
        int mask, layer;
        bool in;
    } cases[] = {
        {5, 2, true}, {5, 1, false}, {5, 0, true}, {INT_MIN, 31, true}, {0, 0, false}, {-1, 17, true},
    };
    for (auto c : cases)
        EXPECT_EQ(LayerMaskExtensions::MaskContains(c.mask, c.layer), c.in) << c.mask << "/" << c.layer;
}

TEST(ExtensionsCurves, BiasCurveEdgesAndPowers) {
    struct Case {
        float x, bias, out;
    } cases[] = {
        {0.25f, 0.5f, 0.25f}, {0.5f, 0.25f, 0.25f}, {0, 0.3f, 0},  {-2, 0.3f, 0}, {1, 0.3f, 1},
        {3, 0.3f, 1},         {0.5f, 0, 0},         {0.5f, -1, 0}, {0.5f, 1, 1},  {0.5f, 0.125f, 0.125f},
    };
    for (auto c : cases) {
        EXPECT_FLOAT_EQ(AssortedExtensions::BiasRaw(c.x, c.bias), c.out) << c.x << " " << c.bias;
        AssortedExtensions::BiasLerpContext fresh;
        EXPECT_FLOAT_EQ(AssortedExtensions::BiasWithContext(c.x, c.bias, fresh), c.out)
            << c.x << " " << c.bias;
    }
}

TEST(ExtensionsCurves, BiasContextReusesTheExponentOfTheSameBias) {
    AssortedExtensions::BiasLerpContext context;
    EXPECT_FLOAT_EQ(context.lastBias, -1);
    EXPECT_FLOAT_EQ(AssortedExtensions::BiasWithContext(0.5f, 0.25f, context), 0.25f);
    EXPECT_FLOAT_EQ(context.lastBias, 0.25f);
    EXPECT_FLOAT_EQ(context.lastExponent, 2);
    // The cached exponent is trusted for the same bias.
    context.lastExponent = 3;
    // 0.5 cubed is 0.125. A recomputed exponent of 2 would have given 0.25, so this result proves
    // the cache was read.
    EXPECT_FLOAT_EQ(AssortedExtensions::BiasWithContext(0.5f, 0.25f, context), 0.125f);
    // A new bias must refresh the context. Its exponent is log2(8) = 3, equal to the planted
    // value, so lastBias is what shows the change.
    EXPECT_FLOAT_EQ(AssortedExtensions::BiasWithContext(0.5f, 0.125f, context), 0.125f);
    EXPECT_FLOAT_EQ(context.lastExponent, 3);
    EXPECT_FLOAT_EQ(context.lastBias, 0.125f);
}

// Above a bias of 0.5 the curve is turned about its middle: x 0.5 with bias 0.75 is 1 - Bias(0.5,
// 0.25) = 0.75. A negative x gives the result of its absolute value with the sign put back.
TEST(ExtensionsCurves, BiasedLerpMirrorsAboveHalfAndKeepsTheSign) {
    AssortedExtensions::BiasLerpContext context;
    struct Case {
        float x, bias, out;
    } cases[] = {
        {0.5f, 0.25f, 0.25f},   {-0.5f, 0.25f, -0.25f}, {0.5f, 0.75f, 0.75f},
        {-0.5f, 0.75f, -0.75f}, {0.3f, 0.5f, 0.3f},
    };
    for (auto c : cases) {
        EXPECT_FLOAT_EQ(AssortedExtensions::BiasedLerp(c.x, c.bias), c.out) << c.x << " " << c.bias;
        EXPECT_FLOAT_EQ(AssortedExtensions::BiasedLerp(c.x, c.bias, context), c.out) << c.x << " " << c.bias;
    }
}

TEST(ExtensionsCurves, LerpsPassThroughTheirEndsAndExtrapolate) {
    // (0, 0) to (1, 10): linear goes on past the end, the cubic is flat at both ends.
    EXPECT_FLOAT_EQ(AssortedExtensions::LinearLerp(0, 0, 1, 10, 2), 20);
    EXPECT_FLOAT_EQ(AssortedExtensions::LinearLerp(Vec2(2, 4), Vec2(4, 8), 3), 6);
    EXPECT_FLOAT_EQ(AssortedExtensions::CubicLerp(0, 0, 1, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(AssortedExtensions::CubicLerp(Vec2(0, 0), Vec2(1, 10), 0.25f),
                    10 * (3 * 0.0625f - 2 * 0.015625f));
    EXPECT_FLOAT_EQ(AssortedExtensions::HermiteLerp(0, 0, 1, 10, 0, 0, 1), 10);
    // With both ends at 0 only one tangent acts. At t = 0.5 the start tangent weighs t^3 - 2t^2 +
    // t = 0.125 and the end tangent t^3 - t^2 = -0.125.
    EXPECT_FLOAT_EQ(AssortedExtensions::HermiteLerp(0, 0, 1, 0, 1, 0, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(AssortedExtensions::HermiteLerp(0, 0, 1, 0, 0, 1, 0.5f), -0.125f);
    // Tangents scaled by three times the rise.
    EXPECT_FLOAT_EQ(AssortedExtensions::TangentLerp(0, 0, 2, 1, 0.5f, 0.25f, 0.5f),
                    AssortedExtensions::HermiteLerp(0, 0, 2, 1, 1.5f, 0.75f, 0.5f));
    EXPECT_FLOAT_EQ(AssortedExtensions::TangentLerp(Vec2(0, 0), Vec2(2, 1), 0.5f, 0.25f, 0.5f),
                    AssortedExtensions::TangentLerp(0, 0, 2, 1, 0.5f, 0.25f, 0.5f));
    EXPECT_FLOAT_EQ(AssortedExtensions::FastLerp(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(NumericalExtensions::LinearRemap(15, 0, 10, 0, 100), 150);
    EXPECT_FLOAT_EQ(NumericalExtensions::LinearRemap(5, 0, 10, 100, 0), 50);
}

// The value is sign(x) * ln(1 + |x|), so e - 1 gives 1. For a vector only the length goes through
// the formula; the zero vector has no direction and must come back as zero, not as NaN.
TEST(ExtensionsCurves, Lin2LogKeepsTheSignAndShortensVectors) {
    const float e = std::numbers::e_v<float>;
    EXPECT_FLOAT_EQ(AssortedExtensions::Lin2Log(e - 1), 1);
    EXPECT_FLOAT_EQ(AssortedExtensions::Lin2Log(1 - e), -1);
    EXPECT_FLOAT_EQ(AssortedExtensions::Lin2Log(0.0f), 0);
    expect_near(AssortedExtensions::Lin2Log(Vec3(0, 0, e - 1)), Vec3(0, 0, 1));
    expect_near(AssortedExtensions::Lin2Log(Vec3(0, 0, 0)), Vec3(0, 0, 0));
}

// The x and y of the two points define a line, and z is then put in place of y: x = (z - b) /
// slope. The offset b is taken at the second point, which matters once a zero run or slope counts
// as 1: the flat row has b = 2 - 1 * 4 = -2 and x = 3, where the first point would give b = 2 and
// x = -1.
TEST(ExtensionsGeometry, LinePointCountsZeroRunAndZeroSlopeAsOne) {
    struct Case {
        Vec3 first, second;
        float z;
        float x;
    } cases[] = {
        {{0, 0, 0}, {2, 4, 0}, 6, 3},  // slope 2 through the origin
        {{1, 0, 0}, {1, 3, 0}, 6, 2},  // vertical: run 1, slope 3, b 0
        {{0, 2, 0}, {4, 2, 0}, 1, 3},  // flat: slope 1, b -2
        {{1, 1, 0}, {1, 1, 0}, 5, 5},  // one point: both at once
    };
    for (auto c : cases) {
        Vec3 p = AssortedExtensions::LinePoint(c.first, c.second, 7, c.z);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.z;
        EXPECT_FLOAT_EQ(p.y, 7);
        EXPECT_FLOAT_EQ(p.z, c.z);
    }
}

TEST(ExtensionsGeometry, DirectionsAndRotations) {
    expect_near(AssortedExtensions::DirFromAngle(90), Vec3(1, 0, 0));
    expect_near(AssortedExtensions::DirFromAngle(0), Vec3(0, 0, 1));
    expect_near(AssortedExtensions::DirFromAngle(30, Axis::x), Vec3(0.5f, 0, 0));
    expect_near(AssortedExtensions::DirFromAngle(45, Axis::y), Vec3(0, 1, 0));
    expect_near(AssortedExtensions::DirFromAngle(60, Axis::z), Vec3(0, 0, 0.5f));
    Vec2 r = Vector2Extensions::Rotate(Vec2(1, 0), 90);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);
    EXPECT_EQ(
        Vector3Extensions::timesZ(Vector3Extensions::plusY(Vector3Extensions::withX(Vec3(1, 2, 3), 9), 1), 2),
        Vec3(9, 3, 6));
    EXPECT_EQ(Vector2Extensions::timesY(Vector2Extensions::plusX(Vec2(1, 2), 1), 3), Vec2(2, 6));
    EXPECT_EQ(Vector3Extensions::to2(Vec3(1, 2, 3)), Vec2(1, 2));
}

// The size 4 spans x from 8 to 12 and the size 6 spans z from 17 to 23, so x = 12 and z = 17 fall
// outside. Height is ignored, which is why a centre y of 99 does no harm.
TEST(ExtensionsGeometry, SquareBoundsExcludeTheirEdges) {
    Vec3 c(10, 99, 20);
    struct Case {
        Vec3 target;
        bool inside;
    } cases[] = {
        {{10, 0, 20}, true},  {{11.9f, 0, 22.9f}, true}, {{12, 0, 20}, false},
        {{10, 0, 17}, false}, {{8.1f, 5, 17.1f}, true},
    };
    for (auto k : cases)
        EXPECT_EQ(AssortedExtensions::PointExistsInsideSquareBounds(c, 4, 6, k.target), k.inside)
            << k.target.x << "," << k.target.z;
}

// Three candidates lie at distance 2 and the earliest of them wins, so a later one must be
// strictly nearer to replace it.
TEST(ExtensionsGeometry, GetClosestPrefersTheFirstOfEqualDistances) {
    Vec3 origin(0, 0, 0);
    EXPECT_EQ(
        Vector3Extensions::GetClosest(origin, {Vec3(3, 0, 0), Vec3(0, -2, 0), Vec3(2, 0, 0), Vec3(0, 0, 2)}),
        Vec3(0, -2, 0));
    EXPECT_EQ(Vector3Extensions::GetClosest(origin, std::vector<Vec3>{}), Vec3(0, 0, 0));
    // The empty answer is the zero vector even when no position is near zero.
    EXPECT_EQ(Vector3Extensions::GetClosest(Vec3(50, 50, 50), std::vector<Vec3>{}), Vec3(0, 0, 0));
    EXPECT_EQ(Vector3Extensions::GetClosest(Vec3(50, 50, 50), {Vec3(1e6f, 0, 0)}), Vec3(1e6f, 0, 0));
}

TEST(ExtensionsRandom, WithRandomSignFlipsBelowTheProbability) {
    engine::testing::Sim sim;
    engine::random::queue({0.2, 0.7, 0.5});
    EXPECT_FLOAT_EQ(NumericalExtensions::WithRandomSign(3, 0.5f), -3);
    EXPECT_FLOAT_EQ(NumericalExtensions::WithRandomSign(3, 0.5f), 3);
    EXPECT_FLOAT_EQ(NumericalExtensions::WithRandomSign(3, 0.5f), 3)
        << "a draw equal to the probability keeps the sign";
}
