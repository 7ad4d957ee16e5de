/*
 * Gathers triangles and boxes into the flat arrays a mesh build reads, and keeps the bounds around
 * them. Each add function checks its whole input before it changes anything, so a rejected piece
 * leaves only a warning behind. Triangles from separate calls share one vertex array through
 * shifted indices, while both kinds of box end in push_box(). Accepted pieces widen the bounds
 * through grow().
 */
#include "engine/nav/NavMeshGeometry.hpp"

#include "engine/core/Log.hpp"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

namespace engine::nav {

namespace {

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void NavMeshGeometry::add_triangles(std::span<const float> xyz, std::span<const int> indices,
                                    std::string_view source, Surface surface) {
    const std::size_t vertex_count = xyz.size() / 3;
    std::string problem;
    if (xyz.size() % 3 != 0) {
        problem = std::to_string(xyz.size()) + " coordinates are not whole vertices";
    } else if (indices.size() % 3 != 0) {
        problem = std::to_string(indices.size()) + " indices are not whole triangles";
    } else {
        // Checked against this call's own vertices, before the shift by base; after it, a bad
        // index could land on another mesh's vertex.
        for (int i : indices) {
            if (i < 0 || static_cast<std::size_t>(i) >= vertex_count) {
                problem = "index " + std::to_string(i) + " is outside its " + std::to_string(vertex_count) +
                          " vertices";
                break;
            }
        }
        // Runs even when an index was bad, and its message then replaces that one.
        for (float c : xyz) {
            if (!std::isfinite(c)) {
                problem = "a vertex is not a finite number";
                break;
            }
        }
    }
    if (!problem.empty()) {
        log::warning("Navigation mesh: skipped " + std::string(source) + ": " + problem);
        return;
    }
    // Vertices without triangles are dropped here, so they do not stretch the bounds.
    if (indices.empty()) return;

    // Taken before the new vertices go in: with 4 vertices already held, base is 4 and local index
    // 2 is stored as 6.
    const int base = static_cast<int>(vertices_.size() / 3);
    for (std::size_t v = 0; v < vertex_count; ++v) grow(Vec3(xyz[v * 3], xyz[v * 3 + 1], xyz[v * 3 + 2]));
    vertices_.insert(vertices_.end(), xyz.begin(), xyz.end());
    for (int i : indices) indices_.push_back(base + i);
    surfaces_.insert(surfaces_.end(), indices.size() / 3, surface);
}

void NavMeshGeometry::add_triangles(std::span<const Vec3> vertices, std::span<const int> indices,
                                    std::string_view source, Surface surface) {
    std::vector<float> xyz;
    xyz.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices) xyz.insert(xyz.end(), {v.x, v.y, v.z});
    add_triangles(std::span<const float>(xyz), indices, source, surface);
}

void NavMeshGeometry::add_box(const Vec3& corner_a, const Vec3& corner_b, Surface surface) {
    if (!finite(corner_a) || !finite(corner_b)) {
        log::warning("Navigation mesh: skipped a box with a corner that is not a finite number");
        return;
    }
    Box box;
    // Sorted per axis: corners (4, 0, 1) and (0, 2, 5) give min (0, 0, 1) and max (4, 2, 5), hence
    // centre (2, 1, 3) and half (2, 1, 2).
    box.min = glm::min(corner_a, corner_b);
    box.max = glm::max(corner_a, corner_b);
    box.center = (box.min + box.max) * 0.5f;
    box.half = (box.max - box.min) * 0.5f;
    box.surface = surface;
    push_box(box);
}

void NavMeshGeometry::add_oriented_box(const Vec3& center, const Vec3& half_extents, const Quat& rotation,
                                       Surface surface) {
    // One bad component makes the length non-finite, so this covers all four. A length near zero
    // has no direction to normalise.
    const float turn_length = glm::length(rotation);
    if (!finite(center) || !finite(half_extents) || !std::isfinite(turn_length) || turn_length < 1e-6f) {
        log::warning("Navigation mesh: skipped a turned box with a value that is not a finite number");
        return;
    }
    const glm::mat3 axes = glm::mat3_cast(rotation / turn_length);
    const Vec3 half = glm::abs(half_extents);
    // The world bounds: each world axis gathers the box's half sizes along it.
    Vec3 reach(0.0f);
    // Stays true while every axis entry is about 0 or 1 in size, meaning the box's axes lie along
    // the world's.
    bool quarter_turns = true;
    for (int i = 0; i < 3; ++i) {
        reach += glm::abs(axes[i]) * half[i];
        for (int k = 0; k < 3; ++k) {
            const float a = std::abs(axes[i][k]);
            if (a > 1e-5f && a < 1.0f - 1e-5f) quarter_turns = false;
        }
    }
    Box box;
    box.min = center - reach;
    box.max = center + reach;
    box.center = center;
    // A quarter turn about Y takes half sizes (1, 2, 3) to a reach of (3, 2, 1), which describes
    // the same box unturned. The rotation is then set to the exact identity, because
    // axis_aligned() compares without tolerance.
    box.half = quarter_turns ? reach : half;
    box.rotation = quarter_turns ? Quat(1.0f, 0.0f, 0.0f, 0.0f) : rotation / turn_length;
    box.surface = surface;
    push_box(box);
}

void NavMeshGeometry::push_box(const Box& box) {
    grow(box.min);
    grow(box.max);
    boxes_.push_back(box);
}

void NavMeshGeometry::clear() {
    *this = NavMeshGeometry();
}

// The first point replaces the zeros in min_ and max_; merged with them, geometry from x 5 to 9
// would seem to start at 0.
void NavMeshGeometry::grow(const Vec3& p) {
    if (!has_bounds_) {
        min_ = max_ = p;
        has_bounds_ = true;
    } else {
        min_ = glm::min(min_, p);
        max_ = glm::max(max_, p);
    }
}

}  // namespace engine::nav
