/*
 * Builds a widget's triangle list from boxes and polygons. Calls append, and new indices are
 * offset by the vertex count found on entry. Clipping cuts the geometry itself.
 */
#include "engine/ui/UiMesh.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Red takes the lowest byte. Clamping keeps a channel from spilling into its neighbour, and adding
// 0.5 rounds to nearest: (1, 0.5, 0, 1) packs to 0xFF0080FF.
std::uint32_t pack_color(const Color& c) {
    auto byte = [](float v) {
        v = v < 0 ? 0 : v > 1 ? 1 : v;
        return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void UiGeometry::add_quad(const Quad& in, std::uint32_t rgba, const Quad* clip) {
    Quad q = in;
    if (clip) {
        float w = q.x1 - q.x0, h = q.y1 - q.y0;
        // Also keeps the divisions by w and h below from dividing by zero.
        if (w <= 0 || h <= 0) return;
        float nx0 = std::max(q.x0, clip->x0), nx1 = std::min(q.x1, clip->x1);
        float ny0 = std::max(q.y0, clip->y0), ny1 = std::min(q.y1, clip->y1);
        if (nx0 >= nx1 || ny0 >= ny1) return;
        // Texture coordinates follow the cut: u runs with x, v runs against y (rows from the top).
        float du = (in.u1 - in.u0) / w, dv = (in.v1 - in.v0) / h;
        q.u0 = in.u0 + (nx0 - in.x0) * du;
        q.u1 = in.u0 + (nx1 - in.x0) * du;
        // For y from 0 to 10 and v from 0 to 1, a clip at y = 5 gives v0 = 0.5, leaving the
        // image's lower half.
        q.v0 = in.v0 + (in.y1 - ny1) * dv;
        q.v1 = in.v0 + (in.y1 - ny0) * dv;
        q.x0 = nx0;
        q.x1 = nx1;
        q.y0 = ny0;
        q.y1 = ny1;
    }
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({q.x0, q.y1, q.u0, q.v0, rgba});
    vertices.push_back({q.x1, q.y1, q.u1, q.v0, rgba});
    vertices.push_back({q.x1, q.y0, q.u1, q.v1, rgba});
    vertices.push_back({q.x0, q.y0, q.u0, q.v1, rgba});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void UiGeometry::add_fan(const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, std::uint32_t rgba) {
    if (points.size() < 3 || uvs.size() != points.size()) return;
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        vertices.push_back({points[i].x, points[i].y, uvs[i].x, uvs[i].y, rgba});
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

}  // namespace engine::ui
