/*
 * Turns the list of route points into the flat position list that the base line renderer holds.
 * Points may change freely between rebuilds, because late_update does nothing until the dirty flag
 * is set. Sharp corners are copied as they are, while round ones are replaced by a run of curve
 * points.
 */
#include "engine/packages/linemesh/LineMeshRenderer.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"

namespace engine {

ENGINE_COMPONENT(LineMeshRenderer)

void LinePoint::describe(Fields& f) {
    f("position", position);
    f("width", width);
    f("color", color);
    f("roundness", roundness);
}

void LineMeshRenderer::describe(Fields& f) {
    LineRenderer::describe(f);
    f("points", points);
}

void LineMeshRenderer::late_update() {
    if (dirty_) rebuild();
}

void LineMeshRenderer::rebuild() {
    // Cleared before the early return, so a list too short to draw empties the line once instead
    // of being rebuilt each frame.
    dirty_ = false;
    ++rebuilds_;
    positions.clear();
    if (points.size() < 2) return;
    positions.push_back(points.front().position);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const LinePoint& p = points[i];
        const Vec3 before = points[i - 1].position, after = points[i + 1].position;
        const int extra = std::max(0, p.roundness);
        if (extra == 0) {
            positions.push_back(p.position);
            continue;
        }
        // The corner is cut back along both segments by up to the line's width (never past half a
        // segment) and the cut bridged by a curve through `extra` + 2 points.
        const float cut_in = std::min(p.width, 0.5f * distance(before, p.position));
        const float cut_out = std::min(p.width, 0.5f * distance(after, p.position));
        const Vec3 a = p.position + normalized(before - p.position) * cut_in;
        const Vec3 b = p.position + normalized(after - p.position) * cut_out;
        const int n = extra + 1;
        // Quadratic curve from a to b pulled towards the corner. With corner (4,0,0), a (3,0,0), b
        // (4,1,0) and roundness 1, t runs 0, 0.5, 1 and the middle point is (3.75,0.25,0).
        for (int k = 0; k <= n; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(n);
            const float u = 1 - t;
            positions.push_back(a * (u * u) + p.position * (2 * u * t) + b * (t * t));
        }
    }
    positions.push_back(points.back().position);
    start_width = points.front().width;
    end_width = points.back().width;
    start_color = points.front().color;
    end_color = points.back().color;
}

}  // namespace engine
