#include "engine/nav/NavigationWorld.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavMeshGeometry.hpp"
#include "engine/nav/NavMeshPath.hpp"
#include "engine/nav/NavMeshSource.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

const settings::Number replan_setting("nav.replan_distance", 0.2f, {.lo = 0},
                                      "metres a destination may move before an agent plans its path again");
const settings::Number destination_range_setting("nav.destination_range", 10.0, {.lo = 0},
                                                 "metres within which a destination off the mesh is moved onto it");

std::string scene_name() {
    const Scene* scene = Runtime::current().scenes().active();
    return scene ? scene->name() : std::string();
}

}  // namespace

NavigationWorld::NavigationWorld() {
    Runtime& rt = Runtime::current();
    update_token_ = rt.hooks.after_update.subscribe([this] { step(); });
    // The scene's objects are awake before this is raised, so a build after it sees all of them.
    scene_token_ = rt.scenes().active_scene_changed.subscribe([this](Scene*, Scene*) { stale_ = true; });
}

NavigationWorld::~NavigationWorld() {
    if (Runtime* rt = Runtime::current_or_null()) {
        rt->hooks.after_update.unsubscribe(update_token_);
        rt->scenes().active_scene_changed.unsubscribe(scene_token_);
    }
}

NavigationWorld& NavigationWorld::current() {
    return Runtime::current().service<NavigationWorld>();
}

NavigationWorld* NavigationWorld::find() {
    Runtime* rt = Runtime::current_or_null();
    return rt ? rt->find_service<NavigationWorld>() : nullptr;
}

const nav::NavMesh& NavigationWorld::mesh() {
    if (!stale_) return mesh_;
    stale_ = false;
    nav::NavMeshGeometry geometry = scene_geometry();
    const nav::NavMeshBuildSettings settings = nav::NavMeshBuildSettings::from_settings();
    // A query while the scene's objects woke built the mesh before the load marked it stale; the
    // objects that woke after it may have added to it, so the scene is looked at again.
    if (!mesh_.built() || geometry != built_from_ || settings != mesh_.settings())
        build(std::move(geometry), settings);
    return mesh_;
}

bool NavigationWorld::rebuild() {
    stale_ = false;
    return build(scene_geometry(), nav::NavMeshBuildSettings::from_settings());
}

nav::NavMeshGeometry NavigationWorld::scene_geometry() const {
    nav::NavMeshGeometry geometry;
    for (const NavMeshSource* source : find_objects_of_type<NavMeshSource>()) source->collect(geometry);
    for (const NavMeshBox* box : find_objects_of_type<NavMeshBox>()) box->collect(geometry);
    return geometry;
}

bool NavigationWorld::build(nav::NavMeshGeometry geometry, const nav::NavMeshBuildSettings& settings) {
    ++generation_;
    replan_distance_ = static_cast<float>(replan_setting.get());
    destination_range_ = static_cast<float>(destination_range_setting.get());
    built_from_.clear();
    if (geometry.empty()) {
        mesh_.clear();
        log::warning("Navigation mesh: not built, scene '" + scene_name() + "' marks nothing walkable");
        return false;
    }
    if (!mesh_.build(geometry, settings)) {
        // The old mesh belongs to another scene (or to what this one was): agents must not use it.
        mesh_.clear();
        log::error("Navigation mesh: scene '" + scene_name() + "' has no navigation mesh");
        return false;
    }
    built_from_ = std::move(geometry);
    log::info("Navigation mesh built: " + std::to_string(mesh_.tile_count()) + " tiles, " +
              std::to_string(mesh_.polygon_count()) + " polygons");
    return true;
}

void NavigationWorld::add_agent(NavMeshAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void NavigationWorld::remove_agent(NavMeshAgent* agent) {
    std::erase(agents_, agent);
}

void NavigationWorld::step() {
    if (agents_.empty()) return;
    const auto dt = static_cast<float>(Runtime::current().time_state().delta);
    // A snapshot, so that what an agent's move sets off (a trigger, a destroy) cannot upset the walk.
    std::vector<Ref<NavMeshAgent>> snapshot(agents_.begin(), agents_.end());
    for (const Ref<NavMeshAgent>& agent : snapshot)
        if (agent && agent->is_active_and_enabled()) agent->advance(dt);
}

namespace nav {

bool rebuild() {
    return NavigationWorld::current().rebuild();
}

bool calculate_path(const Vec3& from, const Vec3& to, NavMeshPath& path) {
    return calculate_path(from, to, all_areas, path);
}

bool calculate_path(const Vec3& from, const Vec3& to, int area_mask, NavMeshPath& path) {
    path.clear_corners();
    if ((area_mask & 1) == 0) return false;  // the mask leaves out the one area there is
    // The query fills the caller's buffer, so a route refreshed twice a second does not allocate.
    NavPath found;
    found.corners = std::move(path.corners);
    const PathStatus status = NavigationWorld::current().mesh().find_path(from, to, found);
    path.corners = std::move(found.corners);
    path.status = status == PathStatus::Complete  ? NavMeshPathStatus::Complete
                  : status == PathStatus::Partial ? NavMeshPathStatus::Partial
                                                  : NavMeshPathStatus::Invalid;
    if (path.corners.empty()) path.status = NavMeshPathStatus::Invalid;  // a search that found nothing
    return path.status == NavMeshPathStatus::Complete;
}

NavPoint sample_position(const Vec3& point, float max_distance) {
    return NavigationWorld::current().mesh().sample_position(point, max_distance);
}

}  // namespace nav
}  // namespace engine
