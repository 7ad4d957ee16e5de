#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.hpp"
#include "engine/math/Math.hpp"

namespace engine {

// Triangles with their vertex data, in the mesh's own space (1 unit = 1 m, y up). Every vertex list
// has one entry per vertex. A vertex colour's rgb is the surface's own colour and its alpha how much
// the renderer's material colour tints it: primitives are white and fully tinted, so a material
// colours them; a model's wheels keep their dark rubber whatever the car's paint.
struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<Vec4> colors;
    std::vector<float> emission;  // 0 to 1: how much the vertex glows in its own colour
    std::vector<std::uint32_t> triangles;  // three indices per triangle, clockwise seen from the front
    Bounds bounds;

    int vertex_count() const { return static_cast<int>(vertices.size()); }
    int triangle_count() const { return static_cast<int>(triangles.size() / 3); }
    void recalculate_bounds();
    // Appends another mesh carried through a matrix (normals by its inverse transpose), with its
    // colours multiplied by colour (alpha: tint weight) and its glow raised to at least glow.
    void append(const Mesh& other, const Mat4& m, const Vec4& color = Vec4(1), float glow = 0);
};

using MeshPtr = std::shared_ptr<const Mesh>;

namespace meshes {

// The mesh of that name: a procedural primitive ("Box", "Plane", "Quad", "Cylinder", "Sphere",
// "Capsule", "Cone", "Wheel", "RoadStraight", "RoadCrossing") or a composite model of
// assets/models/<name>.json with its parts merged as they stand at rest. Made on first use and
// shared; an unknown name logs one warning and gives null.
MeshPtr get(const std::string& name);
// The same mesh as drawn far away: curves with fewer segments, a model without its smallest parts.
// The mesh itself when there is nothing to spare; null for an unknown name.
MeshPtr get_far(const std::string& name);
// The names of the procedural primitives.
const std::vector<std::string>& primitive_names();
// Keeps a mesh made while the game runs (the halves of a cut) under a name that no mesh has yet, so
// renderers can name it; returns that name: the one asked for, or it with " #2", " #3", ... after it.
// The mesh is drawn as it is near and far.
std::string add(const std::string& name, MeshPtr mesh);

}  // namespace meshes
}  // namespace engine
