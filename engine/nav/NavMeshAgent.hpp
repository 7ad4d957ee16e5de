#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshPath.hpp"

#include <cstdint>
#include <vector>

namespace engine {

// Moves its object over the navigation mesh towards a destination, every frame after update(), by
// the scaled frame time. Paths are computed at once (never pending) and followed corner by corner,
// accelerating up to speed and, with auto braking, slowing down so as to stop at the stopping
// distance; the object turns towards its movement about the vertical axis.
//
// The agent is on the mesh when the mesh lies under its feet (its transform's position less the base
// offset, within the agent's width sideways and its height up or down); it is then snapped onto the
// surface. It places itself when first asked, and again when the mesh is rebuilt or something else
// moves its transform (a spawner, a reset); an agent that cannot be placed stays off the mesh and
// tries again every frame. Disabling the agent drops its path.
//
// Agents do not avoid each other.
class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent() = default;
    // Template copies are made from the description: settings only, never what it is doing.
    NavMeshAgent(const NavMeshAgent&) = delete;
    NavMeshAgent& operator=(const NavMeshAgent&) = delete;
    ~NavMeshAgent() override;

    float speed = 3.5f;              // the top speed, metres per second
    float angular_speed = 120.0f;    // the top turning rate, degrees per second
    float acceleration = 8.0f;       // speeding up and braking, metres per second squared
    float stopping_distance = 0.0f;  // the agent stops this far (along the path) from its destination
    bool auto_braking = true;        // slow down before the destination rather than stop dead
    bool update_position = true;     // the agent moves the transform (otherwise see next_position)
    bool update_rotation = true;     // the agent turns the transform towards its movement
    float base_offset = 0.0f;        // height of the transform's position above the agent's feet

    void describe(Fields& f) override;

    // Plans a path to `point` and starts along it. Refused (false, with the engine's error line) while
    // the agent is disabled, inactive or off the mesh; false without a line when no path leads
    // anywhere near the point. A destination off the mesh is taken to the mesh's nearest point within
    // nav.destination_range; an unreachable one gives a partial path to the nearest reachable point.
    // Setting nearly the same destination again (within nav.replan_distance of the planned one, as a
    // chase does every frame) keeps the path; a destination moved a little further (up to 4 m) changes
    // only the end of the path when the mesh allows a straight line to it, else the path is planned again.
    bool set_destination(const Vec3& point);
    // The destination last set (the point as given), else where the agent stands.
    Vec3 destination() const;

    // A stopped agent brakes along its path and waits; resuming carries on along the same path.
    bool is_stopped() const { return stopped_; }
    void set_is_stopped(bool stopped) { stopped_ = stopped; }

    // The agent's movement this frame, metres per second (zero when standing).
    Vec3 velocity() const { return velocity_; }
    // Sets the current speed (the direction stays the path's): zero stops the agent at once.
    void set_velocity(const Vec3& v);
    // Distance along the path still to go; zero without a path.
    float remaining_distance() const;
    bool has_path() const { return has_path_; }
    bool path_pending() const { return false; }
    NavMeshPathStatus path_status() const { return has_path_ ? path_status_ : NavMeshPathStatus::Invalid; }
    // The current path: the agent's position, then the corners still ahead.
    NavMeshPath path() const;
    // The corner the agent is heading for; its position without a path.
    Vec3 steering_target() const;
    // Where the agent's feet are on the mesh (the transform follows when update_position is on).
    Vec3 next_position() const { return feet_.position; }

    bool is_on_nav_mesh();
    // Moves the agent to the mesh's nearest point to `position` (within the agent's reach), dropping
    // its path. False, with nothing changed, when there is no mesh there or the agent is not active.
    bool warp(const Vec3& position);
    // Drops the path; the agent stands where it is.
    void reset_path();
    // A path from the agent to `target` over the whole mesh, without following it. True only for a
    // complete path; refused like set_destination while the agent is not on the mesh.
    bool calculate_path(const Vec3& target, NavMeshPath& path);

    // One frame's movement (the navigation world calls this after update()).
    void advance(float dt);

    void on_enable() override;
    void on_disable() override;

private:
    bool locate();
    void place(const nav::NavPoint& point);
    bool plan();
    bool retarget();
    void write_transform();
    Vec3 feet_of_transform() const;
    void turn_towards(const Vec3& direction, float dt);

    bool stopped_ = false;
    bool placed_ = false;
    std::uint64_t placed_generation_ = 0;
    nav::NavPoint feet_;
    Vec3 written_{0.0f};  // the transform position the agent last wrote, to notice moves by others

    bool has_destination_ = false;
    Vec3 destination_{0.0f};
    Vec3 planned_for_{0.0f};  // the destination the path was planned for
    bool has_path_ = false;
    NavMeshPathStatus path_status_ = NavMeshPathStatus::Invalid;
    std::vector<Vec3> corners_;  // corners_[next_] is the one ahead
    std::size_t next_ = 0;
    float current_speed_ = 0.0f;
    Vec3 velocity_{0.0f};
};

}  // namespace engine
