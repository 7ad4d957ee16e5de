#include "engine/nav/NavMeshAgent.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavigationWorld.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

ENGINE_COMPONENT_NAMED(engine::NavMeshAgent, "NavMeshAgent")

namespace engine {
namespace {

constexpr const char* kDestinationRefused =
    "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.";
constexpr const char* kPathRefused =
    "\"CalculatePath\" can only be called on an active agent that has been placed on a NavMesh.";
// Closer than this to the stopping point counts as there; braking towards it would only creep.
constexpr float kArrived = 1e-3f;
// A transform further than this from where the agent put it was moved by something else.
constexpr float kMovedByOthers = 1e-4f;
// How far a destination may move from the one the path was planned for and still only bend its end.
constexpr float kRetargetDistance = 4.0f;

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    if (auto* world = NavigationWorld::find()) world->remove_agent(this);
}

void NavMeshAgent::describe(Fields& f) {
    f("speed", speed);
    f("angularSpeed", angular_speed);
    f("acceleration", acceleration);
    f("stoppingDistance", stopping_distance);
    f("autoBraking", auto_braking);
    f("updatePosition", update_position);
    f("updateRotation", update_rotation);
    f("baseOffset", base_offset);
}

void NavMeshAgent::on_enable() {
    NavigationWorld::current().add_agent(this);
    placed_ = false;  // placed when first asked, on the mesh the scene has by then
}

void NavMeshAgent::on_disable() {
    if (auto* world = NavigationWorld::find()) world->remove_agent(this);
    reset_path();
    placed_ = false;
}

Vec3 NavMeshAgent::feet_of_transform() const {
    return transform()->position() - Vec3(0.0f, base_offset, 0.0f);
}

void NavMeshAgent::write_transform() {
    if (!update_position) return;
    transform()->set_position(feet_.position + Vec3(0.0f, base_offset, 0.0f));
    written_ = transform()->position();
}

void NavMeshAgent::place(const nav::NavPoint& point) {
    placed_ = true;
    placed_generation_ = NavigationWorld::current().generation();
    feet_ = point;
    write_transform();
}

bool NavMeshAgent::locate() {
    if (!is_active_and_enabled()) {
        placed_ = false;
        return false;
    }
    NavigationWorld& world = NavigationWorld::current();
    const nav::NavMesh& mesh = world.mesh();  // builds a stale mesh first, which moves the generation
    const bool same_mesh = placed_ && placed_generation_ == world.generation();
    const float moved = update_position && placed_ ? distance(transform()->position(), written_) : 0.0f;
    if (same_mesh && moved <= kMovedByOthers) return true;

    const Vec3 from = placed_ && moved <= kMovedByOthers ? feet_.position : feet_of_transform();
    const nav::NavPoint point = mesh.closest_point(from);
    if (!point) {
        placed_ = false;
        has_path_ = false;  // the destination stays: the agent heads for it again once it is placed
        current_speed_ = 0.0f;
        velocity_ = Vec3(0.0f);
        return false;
    }
    const bool had_path = has_path_;
    place(point);
    // A new mesh, or a push further than a re-plan is worth, needs a new path; a nudge (a body settling)
    // only moves the start of the old one.
    if (has_destination_ && (!same_mesh || !had_path || moved > world.replan_distance())) plan();
    return true;
}

bool NavMeshAgent::plan() {
    NavigationWorld& world = NavigationWorld::current();
    const nav::NavMesh& mesh = world.mesh();
    planned_for_ = destination_;
    has_path_ = false;
    path_status_ = NavMeshPathStatus::Invalid;
    next_ = 0;

    nav::NavPath path;
    path.corners = std::move(corners_);
    nav::PathStatus status = mesh.find_path(feet_.position, destination_, path);
    if (status == nav::PathStatus::EndOffMesh) {
        // In the air or beside the mesh (a target that jumped, a point inside a building): head for
        // the nearest place of the mesh instead.
        if (const nav::NavPoint near = mesh.sample_position(destination_, world.destination_range()))
            status = mesh.find_path(feet_.position, near.position, path);
    }
    corners_ = std::move(path.corners);
    if ((status != nav::PathStatus::Complete && status != nav::PathStatus::Partial) || corners_.empty()) {
        corners_.clear();
        current_speed_ = 0.0f;
        velocity_ = Vec3(0.0f);
        return false;
    }
    path_status_ =
        status == nav::PathStatus::Complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    has_path_ = true;
    next_ = corners_.size() > 1 ? 1 : 0;
    return true;
}

bool NavMeshAgent::set_destination(const Vec3& point) {
    if (!locate()) {
        log::error(kDestinationRefused);
        return false;
    }
    const bool keep = has_path_ && has_destination_ &&
                      distance(point, planned_for_) <= NavigationWorld::current().replan_distance();
    destination_ = point;
    has_destination_ = true;
    return keep || retarget() || plan();
}

// A chase moves its destination a little every frame. Rather than plan the whole way again, keep the
// path and change only its end: move the last corner to the new point when the corner before it sees
// the point, or walk on from the old end when that sees it. Every agent chasing the same target would
// otherwise re-plan in the same frame.
bool NavMeshAgent::retarget() {
    constexpr std::size_t kMaxCorners = 48;
    if (!has_path_ || path_status_ != NavMeshPathStatus::Complete || corners_.empty() || next_ >= corners_.size())
        return false;
    if (distance(destination_, planned_for_) > kRetargetDistance) return false;
    const nav::NavMesh& mesh = NavigationWorld::current().mesh();
    nav::NavPoint reached;
    const bool last_is_next = next_ + 1 >= corners_.size();
    const Vec3 before_last = last_is_next ? feet_.position : corners_[corners_.size() - 2];
    if (mesh.walkable_line(before_last, destination_, reached)) {
        corners_.back() = reached.position;
    } else if (corners_.size() < kMaxCorners && mesh.walkable_line(corners_.back(), destination_, reached)) {
        corners_.push_back(reached.position);
    } else {
        return false;
    }
    planned_for_ = destination_;
    return true;
}

Vec3 NavMeshAgent::destination() const {
    if (has_destination_) return destination_;
    return placed_ ? feet_.position : feet_of_transform();
}

void NavMeshAgent::set_velocity(const Vec3& v) {
    current_speed_ = magnitude(v);
    velocity_ = v;
}

float NavMeshAgent::remaining_distance() const {
    if (!has_path_) return 0.0f;
    float total = distance(feet_.position, corners_[next_]);
    for (std::size_t i = next_; i + 1 < corners_.size(); ++i) total += distance(corners_[i], corners_[i + 1]);
    return total;
}

NavMeshPath NavMeshAgent::path() const {
    NavMeshPath out;
    if (!has_path_) return out;
    out.status = path_status_;
    out.corners.push_back(feet_.position);
    out.corners.insert(out.corners.end(), corners_.begin() + static_cast<std::ptrdiff_t>(next_),
                       corners_.end());
    return out;
}

Vec3 NavMeshAgent::steering_target() const {
    if (has_path_) return corners_[next_];
    return placed_ ? feet_.position : feet_of_transform();
}

bool NavMeshAgent::is_on_nav_mesh() {
    return locate();
}

bool NavMeshAgent::warp(const Vec3& position) {
    if (!is_active_and_enabled()) return false;
    const nav::NavPoint point = NavigationWorld::current().mesh().closest_point(position);
    if (!point) return false;
    reset_path();
    place(point);
    return true;
}

void NavMeshAgent::reset_path() {
    has_destination_ = false;
    has_path_ = false;
    path_status_ = NavMeshPathStatus::Invalid;
    corners_.clear();
    next_ = 0;
    current_speed_ = 0.0f;
    velocity_ = Vec3(0.0f);
}

bool NavMeshAgent::calculate_path(const Vec3& target, NavMeshPath& path) {
    if (!locate()) {
        path.clear_corners();
        log::error(kPathRefused);
        return false;
    }
    return nav::calculate_path(feet_.position, target, path);
}

void NavMeshAgent::advance(float dt) {
    if (!(dt > 0.0f)) return;  // a paused game: everything stands as it is
    if (!locate() || !has_path_) {
        current_speed_ = 0.0f;
        velocity_ = Vec3(0.0f);
        return;
    }

    // Speed: up to `speed`, down to a stop when stopped or at the stopping distance. Braking ahead of
    // the stop is the speed from which `acceleration` still stops in the distance left.
    const float remaining = remaining_distance();
    const float to_stop = remaining - stopping_distance;
    float wanted = stopped_ ? 0.0f : std::max(speed, 0.0f);
    if (!stopped_ && to_stop <= kArrived) wanted = 0.0f;
    if (!stopped_ && auto_braking)
        wanted = std::min(wanted, std::sqrt(2.0f * std::max(acceleration, 0.0f) * std::max(to_stop, 0.0f)));
    if (!stopped_ && !auto_braking && to_stop <= kArrived) current_speed_ = 0.0f;
    current_speed_ = move_towards(current_speed_, wanted, std::max(acceleration, 0.0f) * dt);

    float travel = std::min(current_speed_ * dt, remaining);
    if (!stopped_ && auto_braking) travel = std::min(travel, std::max(to_stop, 0.0f));

    // Corner by corner: the part of the step left at a corner goes on towards the next one.
    const nav::NavMesh& mesh = NavigationWorld::current().mesh();
    const Vec3 before = feet_.position;
    while (travel > 0.0f && next_ < corners_.size()) {
        const Vec3 corner = corners_[next_];
        const float gap = distance(feet_.position, corner);
        const bool reaches = travel >= gap;
        const Vec3 goal = reaches ? corner : feet_.position + (corner - feet_.position) * (travel / gap);
        const nav::NavPoint moved = mesh.move_along_surface(feet_, goal);
        if (!moved) break;
        feet_ = moved;
        travel -= reaches ? gap : travel;
        if (!reaches) break;
        if (next_ + 1 == corners_.size()) break;  // the end of the path
        ++next_;
    }
    if (remaining_distance() - stopping_distance <= kArrived && !stopped_) current_speed_ = 0.0f;

    velocity_ = (feet_.position - before) / dt;
    write_transform();
    const Vec3 flat(velocity_.x, 0.0f, velocity_.z);
    if (update_rotation && magnitude(flat) > 1e-3f) turn_towards(flat, dt);
}

void NavMeshAgent::turn_towards(const Vec3& direction, float dt) {
    const Vec3 forward = transform()->forward();
    const float heading =
        std::abs(forward.x) + std::abs(forward.z) > 1e-6f ? std::atan2(forward.x, forward.z) * rad2deg : 0.0f;
    const float wanted = std::atan2(direction.x, direction.z) * rad2deg;
    float turn = std::remainder(wanted - heading, 360.0f);
    const float most = std::max(angular_speed, 0.0f) * dt;
    turn = std::clamp(turn, -most, most);
    transform()->set_rotation(angle_axis(heading + turn, vec3::up));
}

}  // namespace engine
