#pragma once

#include "engine/math/Math.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace engine::nav {

// What a piece of geometry is to the agents. Both kinds are solid.
enum class Surface {
    Walkable,  // surfaces flat enough to stand on carry the mesh
    Obstacle,  // nothing on it is walked on, however flat or low (a bollard, a parked truck)
};

// The geometry a navigation mesh is built from, in world space with Y up. Everything added is solid to
// the build: walkable surfaces flat enough to stand on carry the mesh, steep faces, obstacles and
// anything too tall to climb block the way, and the mesh keeps the agent's radius from them. Meshes
// are appended one after another; indices are local to each call.
class NavMeshGeometry {
public:
    struct Box {
        Vec3 min;  // world bounds
        Vec3 max;
        // The box itself: half sizes along its own axes, turned about its centre. An axis-aligned box
        // has no rotation (whatever quarter turns it was given).
        Vec3 center{0.0f};
        Vec3 half{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Surface surface = Surface::Walkable;
        bool axis_aligned() const { return rotation == Quat(1.0f, 0.0f, 0.0f, 0.0f); }
        bool operator==(const Box&) const = default;
    };

    // A triangle mesh: `xyz` holds x, y, z per vertex, `indices` three per triangle. A mesh whose
    // indices do not fit its vertices is skipped as a whole with a warning naming `source`.
    void add_triangles(std::span<const float> xyz, std::span<const int> indices,
                       std::string_view source = "mesh", Surface surface = Surface::Walkable);
    void add_triangles(std::span<const Vec3> vertices, std::span<const int> indices,
                       std::string_view source = "mesh", Surface surface = Surface::Walkable);

    // An axis-aligned box, filled: its top is walkable (a ground slab, a roof), its sides and inside are
    // not, so a box standing on the ground cuts a hole in the ground's mesh. Corners may come in any order.
    void add_box(const Vec3& corner_a, const Vec3& corner_b, Surface surface = Surface::Walkable);
    // A turned box, filled like the one above. A gently tilted box is a ramp; one tilted more than the
    // agent's slope has no walkable top. Rotations by quarter turns are stored as axis-aligned boxes.
    void add_oriented_box(const Vec3& center, const Vec3& half_extents, const Quat& rotation,
                          Surface surface = Surface::Walkable);

    bool empty() const { return indices_.empty() && boxes_.empty(); }
    void clear();

    const std::vector<float>& vertices() const { return vertices_; }             // x, y, z per vertex
    const std::vector<int>& indices() const { return indices_; }                 // three per triangle
    const std::vector<Surface>& triangle_surfaces() const { return surfaces_; }  // one per triangle
    const std::vector<Box>& boxes() const { return boxes_; }
    int triangle_count() const { return static_cast<int>(indices_.size() / 3); }

    // Bounds of everything added; meaningless while empty().
    Vec3 bounds_min() const { return min_; }
    Vec3 bounds_max() const { return max_; }

    // The same triangles and boxes, added in the same order.
    bool operator==(const NavMeshGeometry&) const = default;

private:
    void grow(const Vec3& p);
    void push_box(const Box& box);

    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<Surface> surfaces_;
    std::vector<Box> boxes_;
    Vec3 min_{0.0f};
    Vec3 max_{0.0f};
    bool has_bounds_ = false;
};

}  // namespace engine::nav
