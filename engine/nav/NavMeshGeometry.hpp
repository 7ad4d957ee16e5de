#pragma once

#include "engine/math/Math.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace engine::nav {

// The geometry a navigation mesh is built from, in world space with Y up. Everything added is solid to
// the build: surfaces flat enough to stand on become walkable, steep faces and anything too tall to
// climb block the way. Meshes are appended one after another; indices are local to each call.
class NavMeshGeometry {
public:
    struct Box {
        Vec3 min;
        Vec3 max;
    };

    // A triangle mesh: `xyz` holds x, y, z per vertex, `indices` three per triangle. A mesh whose
    // indices do not fit its vertices is skipped as a whole with a warning naming `source`.
    void add_triangles(std::span<const float> xyz, std::span<const int> indices,
                       std::string_view source = "mesh");
    void add_triangles(std::span<const Vec3> vertices, std::span<const int> indices,
                       std::string_view source = "mesh");

    // An axis-aligned box, filled: its top is walkable (a ground slab, a roof), its sides and inside are
    // not, so a box standing on the ground cuts a hole in the ground's mesh. Corners may come in any order.
    void add_box(const Vec3& corner_a, const Vec3& corner_b);

    bool empty() const { return indices_.empty() && boxes_.empty(); }
    void clear();

    const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& indices() const { return indices_; }      // three per triangle
    const std::vector<Box>& boxes() const { return boxes_; }
    int triangle_count() const { return static_cast<int>(indices_.size() / 3); }

    // Bounds of everything added; meaningless while empty().
    Vec3 bounds_min() const { return min_; }
    Vec3 bounds_max() const { return max_; }

private:
    void grow(const Vec3& p);

    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<Box> boxes_;
    Vec3 min_{0.0f};
    Vec3 max_{0.0f};
    bool has_bounds_ = false;
};

}  // namespace engine::nav
