/*
 * Returns a colour with its alpha replaced, leaving the caller's untouched.
 */
#pragma once

#include "engine/math/Math.hpp"

class ColorExtensions {
public:
    static engine::Color withAlpha(engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
};
