#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent. Every object has one.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& o)
        : Component(o), local_position_(o.local_position_), local_rotation_(o.local_rotation_), local_scale_(o.local_scale_) {}
    const char* type_name() const override { return "Transform"; }

    // Local values, relative to the parent.
    const Vec3& local_position() const { return local_position_; }
    void set_local_position(const Vec3& p) {
        local_position_ = p;
        touch();
    }
    const Quat& local_rotation() const { return local_rotation_; }
    void set_local_rotation(const Quat& q) {
        local_rotation_ = glm::normalize(q);
        touch();
    }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_scale(const Vec3& s) {
        local_scale_ = s;
        touch();
    }
    Vec3 local_euler_angles() const { return engine::euler_angles(local_rotation_); }
    void set_local_euler_angles(const Vec3& degrees) { set_local_rotation(engine::euler(degrees)); }

    // World values.
    Vec3 position() const;
    void set_position(const Vec3& p);
    Quat rotation() const;
    void set_rotation(const Quat& q);
    Vec3 euler_angles() const { return engine::euler_angles(rotation()); }
    void set_euler_angles(const Vec3& degrees) { set_rotation(engine::euler(degrees)); }
    Vec3 lossy_scale() const;
    void set_position_and_rotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * vec3::forward; }
    Vec3 right() const { return rotation() * vec3::right; }
    Vec3 up() const { return rotation() * vec3::up; }
    void set_forward(const Vec3& f) { set_rotation(look_rotation(f)); }

    void look_at(const Vec3& target, const Vec3& world_up = vec3::up);
    void look_at(const Transform& target, const Vec3& world_up = vec3::up) { look_at(target.position(), world_up); }
    void rotate(const Vec3& euler_degrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void rotate_around(const Vec3& point, const Vec3& axis, float degrees);
    void translate(const Vec3& delta, Space space = Space::Self);

    Mat4 local_to_world() const;
    Mat4 world_to_local() const;
    Vec3 transform_point(const Vec3& p) const;
    Vec3 inverse_transform_point(const Vec3& p) const;
    Vec3 transform_direction(const Vec3& d) const;
    Vec3 inverse_transform_direction(const Vec3& d) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void set_parent(Transform* parent, bool world_position_stays = true);
    Transform* root();
    int child_count() const { return static_cast<int>(children_.size()); }
    Transform* get_child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or by a path of names separated by "/".
    Transform* find(const std::string& path) const;
    bool is_child_of(const Transform* ancestor) const;
    int sibling_index() const;
    void set_sibling_index(int index);
    void set_as_first_sibling() { set_sibling_index(0); }
    void set_as_last_sibling();
    void detach_children();

    // Change stamps, from one clock every transform shares: a transform takes a new stamp whenever its
    // local values or its parent change (and when it is made). Its world pose can only have moved
    // since a reader noted `stamp_now()` if it or an ancestor has a newer stamp, so systems that
    // follow many transforms (physics) skip the unmoved ones without comparing poses.
    std::uint64_t change_stamp() const { return stamp_; }
    // The newest stamp of this transform and its ancestors.
    std::uint64_t hierarchy_stamp() const { return parent_ ? ancestry_stamp() : stamp_; }
    static std::uint64_t stamp_now() { return clock_; }
    // How many times a transform was given another parent: while it stays, every object's ancestors do.
    static std::uint64_t parent_changes() { return parent_changes_; }

    // Watches, for systems that follow many transforms of which few ever move (the physics world and
    // the colliders of a city's buildings): the first change of a watched transform or of an ancestor
    // (local values, parent) puts it on the watcher's list, and that ends the watch. A second watch on
    // the same list is the one watch. The watcher ends the watches it no longer needs, and all of them
    // before its list goes.
    void watch(std::vector<Transform*>& list);
    void unwatch();
    bool watched() const { return watch_ != nullptr; }

private:
    friend class GameObject;
    friend class Runtime;
    Vec3 local_position_{0, 0, 0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    inline static std::uint64_t clock_ = 0;
    inline static std::uint64_t parent_changes_ = 0;
    std::uint64_t stamp_ = ++clock_;
    std::uint32_t watched_below_ = 0;  // watched transforms in its subtree, itself included
    std::vector<Transform*>* watch_ = nullptr;
    void touch() {
        stamp_ = ++clock_;
        if (watched_below_) fire_watches();
    }
    std::uint64_t ancestry_stamp() const;
    void fire_watches();
    // Adds to the count of this transform's ancestors (not its own).
    void count_watched_above(std::uint32_t n, bool add);

    // World values as last worked out, each with the hierarchy stamp it was worked out at: a change
    // here or above gives a newer stamp, so an equal stamp means the value still holds. Stamp 0 was
    // never handed out. Not copied: a copy works its own out.
    struct WorldCache {
        Mat4 to_world{1.0f};
        Mat4 to_local{1.0f};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
        std::uint64_t to_world_at = 0, to_local_at = 0, rotation_at = 0, scale_at = 0;
    };
    mutable WorldCache world_;
};

}  // namespace engine
