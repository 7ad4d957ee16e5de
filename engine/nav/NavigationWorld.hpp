#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshGeometry.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class NavMeshAgent;
class NavMeshPath;
class Scene;

// The runtime's navigation: one mesh for the loaded scenes and the agents moving on it.
//
// The mesh is built from what the loaded scenes mark walkable (NavMeshSource objects with their
// colliders, NavMeshBox objects; active ones only) at the first query after a scene load, so a scene
// pays for a mesh only when something in it navigates, and everything its load created is in it.
// Objects that come and go later do not change it; nav::rebuild() takes them in.
class NavigationWorld : public RuntimeService {
public:
    NavigationWorld();
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The current runtime's navigation, made on first use; find() never makes it.
    static NavigationWorld& current();
    static NavigationWorld* find();

    // The mesh, built first if a scene load (or invalidate) left it stale. A stale mesh whose scene
    // geometry and settings are still those it was built from is kept as it is (a query made while
    // the scene's objects woke has built it already).
    const nav::NavMesh& mesh();
    // Builds the mesh now from the loaded scenes, with NavMeshBuildSettings::from_settings(). Logs
    // "Navigation mesh built: N tiles, M polygons", or why not; a scene with nothing to build from or
    // a failed build leaves no mesh (every agent off it, every path Invalid).
    bool rebuild();
    // The next query builds the mesh again.
    void invalidate() { stale_ = true; }
    // Goes up with every rebuild; agents placed on an older mesh place themselves again.
    std::uint64_t generation() const { return generation_; }

    // Agents take part while enabled, in the order they were enabled.
    void add_agent(NavMeshAgent* agent);
    void remove_agent(NavMeshAgent* agent);
    std::size_t agent_count() const { return agents_.size(); }

    // "nav.replan_distance" (0.2 m): a destination moved less than this from the planned one keeps
    // the path. "nav.destination_range" (10 m): how far from a destination off the mesh the mesh is
    // looked for. Read at every build.
    float replan_distance() const { return replan_distance_; }
    float destination_range() const { return destination_range_; }

private:
    void step();
    nav::NavMeshGeometry scene_geometry() const;
    bool build(nav::NavMeshGeometry geometry, const nav::NavMeshBuildSettings& settings);

    nav::NavMesh mesh_;
    nav::NavMeshGeometry built_from_;  // what mesh_ was made from, while it is built
    bool stale_ = true;
    std::uint64_t generation_ = 0;
    float replan_distance_ = 0.2f;
    float destination_range_ = 10.0f;
    std::vector<NavMeshAgent*> agents_;
    Event<>::Token update_token_ = 0;
    Event<Scene*, Scene*>::Token scene_token_ = 0;
};

namespace nav {

// Area masks for path queries. The mesh has one area, so every mask that includes it means the same.
inline constexpr int all_areas = -1;

// Rebuilds the current runtime's mesh now (tests, builders, a level that changed its ground).
bool rebuild();
// A path over the mesh from `from` to `to`. True only for a complete path; a partial one (the
// destination cannot be reached) still gives its corners, to the reachable point nearest the
// destination. Invalid, with no corners, when either end is off the mesh or there is no mesh.
bool calculate_path(const Vec3& from, const Vec3& to, NavMeshPath& path);
bool calculate_path(const Vec3& from, const Vec3& to, int area_mask, NavMeshPath& path);
// The nearest point of the mesh within `max_distance` of `point`; polygon 0 when none.
NavPoint sample_position(const Vec3& point, float max_distance);

}  // namespace nav
}  // namespace engine
