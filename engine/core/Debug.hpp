#pragma once

#include <vector>

#include "engine/math/Math.hpp"

// Debug drawing. Lines are only kept while someone records them (the window, a test); otherwise
// drawing costs nothing.
namespace engine::debug {

struct Line {
    Vec3 from;
    Vec3 to;
    Color color;
    float duration = 0;  // seconds it stays on screen; 0 is one frame
};

void draw_line(const Vec3& from, const Vec3& to, const Color& color = Color{}, float duration = 0);

void start_recording();
void stop_recording();
bool recording();
const std::vector<Line>& recorded();
void clear_recorded();

}  // namespace engine::debug
