#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {
class Texture;
}

namespace engine::ui {

// One corner of a widget's geometry: screen pixels (origin bottom-left), texture coordinates (rows from
// the top), colour as RGBA bytes.
struct UiVertex {
    float x, y;
    float u, v;
    std::uint32_t rgba;
};

std::uint32_t pack_color(const Color& c);

// An axis-aligned box in screen pixels with its texture coordinates.
struct Quad {
    float x0, y0, x1, y1;  // x0 < x1, y0 < y1
    float u0, v0, u1, v1;  // u0, v0 at (x0, y1): the top-left corner
};

// Triangles of one widget. Indices count from the widget's first vertex.
struct UiGeometry {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    // The quad cut to the clip box (no clip box when it is null); nothing when nothing is left.
    void add_quad(const Quad& q, std::uint32_t rgba, const Quad* clip = nullptr);
    // A fan around the first point (star-shaped polygons), each point with its texture coordinates.
    void add_fan(const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, std::uint32_t rgba);
};

}  // namespace engine::ui
