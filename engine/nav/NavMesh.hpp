#pragma once

#include "engine/math/Math.hpp"
#include "engine/nav/NavMeshBuildSettings.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::nav {

class NavMeshGeometry;

// A polygon of the mesh. Zero means none. A polygon id belongs to the mesh that gave it out; after a
// rebuild the queries treat old ids as unknown and locate the point again.
using PolyRef = std::uint32_t;

// A point on the mesh and the polygon that holds it. A failed query gives polygon 0 (tests false).
struct NavPoint {
    Vec3 position{0.0f};
    PolyRef polygon = 0;
    explicit operator bool() const { return polygon != 0; }
};

enum class PathStatus {
    Complete,      // the corners lead from the start to the destination
    Partial,       // the destination is on the mesh but cannot be reached from the start; the corners
                   // lead to the reachable point nearest to it
    StartOffMesh,  // no polygon near the start
    EndOffMesh,    // no polygon near the destination
    NoMesh,        // nothing has been built
};

struct NavPath {
    PathStatus status = PathStatus::NoMesh;
    // The straight path: the start snapped onto the mesh, the turning points, and the end (the
    // destination snapped onto the mesh when Complete). Empty when the start or the end is off the mesh.
    std::vector<Vec3> corners;

    // Only a complete path counts as found: a partial one would walk an agent to the wrong place.
    bool found() const { return status == PathStatus::Complete; }
};

// A tiled navigation mesh (Recast builds it, Detour answers the queries). Built once per scene from
// its geometry; queries run on the main thread only (they share one search buffer), so no locking.
//
// Points given to the queries are feet positions. A point is looked up within query_extents() of it:
// a little more than the agent's width sideways and the agent's height up and down.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh tile by tile. On failure (bad settings, no geometry, a tile that cannot be built)
    // logs an error, returns false and keeps the mesh that was there before.
    bool build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
    void clear();

    bool built() const;
    const NavMeshBuildSettings& settings() const;
    int tile_count() const;  // tiles that hold polygons
    int polygon_count() const;
    Vec3 query_extents() const;  // half sizes of the search box around a query point

    // Path over every area from `from` to `to`. See PathStatus for the failure rule: the destination's
    // polygon must be the last polygon of the path, anything less is Partial.
    NavPath find_path(const Vec3& from, const Vec3& to) const;
    // The same into a caller's buffer, so that a route refreshed every half second does not allocate.
    PathStatus find_path(const Vec3& from, const Vec3& to, NavPath& out) const;

    // The nearest point of the mesh within `max_distance` (a sphere) of `point`; polygon 0 when none.
    NavPoint sample_position(const Vec3& point, float max_distance) const;
    // The nearest point of the mesh within query_extents() of `point`; polygon 0 when none.
    NavPoint closest_point(const Vec3& point) const;
    // True when the mesh lies right under (or over) the point: within one cell sideways and half the
    // agent height up or down. This is the test an agent makes before it accepts a destination.
    bool is_on_mesh(const Vec3& point) const;

    // One frame of movement for an agent: slides from `from` towards `target` along the mesh surface,
    // stopping at or gliding along walls, never leaving the mesh. The result's height is the mesh
    // height at the new position, its polygon the one it ended in (pass it back next frame; a stale or
    // zero polygon is looked up again from the position). Polygon 0 when `from` is not on the mesh.
    // The agent follows a path by moving towards its next corner with this each frame.
    NavPoint move_along_surface(const NavPoint& from, const Vec3& target) const;
    // Whether an agent can walk the straight line from `from` to the mesh under `to` without meeting
    // an edge of the mesh (a wall); on success `reached` is that point of the mesh. Used to extend or
    // bend the end of a path cheaply when its destination moves a little.
    bool walkable_line(const Vec3& from, const Vec3& to, NavPoint& reached) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::nav
