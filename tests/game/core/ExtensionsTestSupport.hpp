/*
 * Compares vectors axis by axis within a tolerance, so a failure names the axis.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Math.hpp"

inline void expect_near(engine::Vec3 got, engine::Vec3 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}
