#include "engine/nav/NavMeshGeometry.hpp"

#include "engine/core/Log.hpp"

#include <cmath>
#include <string>

namespace engine::nav {

void NavMeshGeometry::add_triangles(std::span<const float> xyz, std::span<const int> indices,
                                    std::string_view source) {
    const std::size_t vertex_count = xyz.size() / 3;
    std::string problem;
    if (xyz.size() % 3 != 0) {
        problem = std::to_string(xyz.size()) + " coordinates are not whole vertices";
    } else if (indices.size() % 3 != 0) {
        problem = std::to_string(indices.size()) + " indices are not whole triangles";
    } else {
        for (int i : indices) {
            if (i < 0 || static_cast<std::size_t>(i) >= vertex_count) {
                problem = "index " + std::to_string(i) + " is outside its " + std::to_string(vertex_count) +
                          " vertices";
                break;
            }
        }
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
    if (indices.empty()) return;

    const int base = static_cast<int>(vertices_.size() / 3);
    for (std::size_t v = 0; v < vertex_count; ++v) grow(Vec3(xyz[v * 3], xyz[v * 3 + 1], xyz[v * 3 + 2]));
    vertices_.insert(vertices_.end(), xyz.begin(), xyz.end());
    for (int i : indices) indices_.push_back(base + i);
}

void NavMeshGeometry::add_triangles(std::span<const Vec3> vertices, std::span<const int> indices,
                                    std::string_view source) {
    std::vector<float> xyz;
    xyz.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices) xyz.insert(xyz.end(), {v.x, v.y, v.z});
    add_triangles(std::span<const float>(xyz), indices, source);
}

void NavMeshGeometry::add_box(const Vec3& corner_a, const Vec3& corner_b) {
    const Box box{glm::min(corner_a, corner_b), glm::max(corner_a, corner_b)};
    if (!std::isfinite(box.min.x + box.min.y + box.min.z + box.max.x + box.max.y + box.max.z)) {
        log::warning("Navigation mesh: skipped a box with a corner that is not a finite number");
        return;
    }
    grow(box.min);
    grow(box.max);
    boxes_.push_back(box);
}

void NavMeshGeometry::clear() {
    *this = NavMeshGeometry();
}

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
