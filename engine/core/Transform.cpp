/*
 * Keeps a tree of local positions, rotations and scales and works out world values from it on
 * demand. World setters convert their argument through the parent into local values and then
 * touch(), which takes a new stamp from the shared clock and fires the watches held in the
 * subtree. Cached world getters compare the newest stamp on the ancestor chain with the one stored
 * beside the value, and recompute when they differ. Code that writes a local value or the parent
 * therefore has to touch() as well, or readers and watchers keep the old pose.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

Vec3 Transform::position() const {
    return parent_ ? Vec3(parent_->local_to_world() * Vec4(local_position_, 1.0f)) : local_position_;
}

void Transform::set_position(const Vec3& p) {
    local_position_ = parent_ ? Vec3(parent_->world_to_local() * Vec4(p, 1.0f)) : p;
    touch();
}

Quat Transform::rotation() const {
    if (!parent_) return local_rotation_;
    const std::uint64_t at = ancestry_stamp();
    if (world_.rotation_at != at) {
        // Recurses up the chain, each parented level using its own cache. Normalizing at each step
        // keeps rounding errors from piling up down a deep hierarchy.
        world_.rotation = glm::normalize(parent_->rotation() * local_rotation_);
        world_.rotation_at = at;
    }
    return world_.rotation;
}

void Transform::set_rotation(const Quat& q) {
    local_rotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    touch();
}

// Multiplies the scales component by component, so the shear of a rotated child under an unevenly
// scaled parent is left out here, though the matrix of local_to_world() has it.
Vec3 Transform::lossy_scale() const {
    if (!parent_) return local_scale_;
    const std::uint64_t at = ancestry_stamp();
    if (world_.scale_at != at) {
        world_.scale = parent_->lossy_scale() * local_scale_;
        world_.scale_at = at;
    }
    return world_.scale;
}

void Transform::set_position_and_rotation(const Vec3& p, const Quat& q) {
    set_position(p);
    set_rotation(q);
}

void Transform::look_at(const Vec3& target, const Vec3& world_up) {
    Vec3 d = target - position();
    // With the target practically at this position there is no direction to face, so the rotation
    // stays as it is.
    if (glm::length(d) < 1e-6f) return;
    set_rotation(look_rotation(d, world_up));
}

void Transform::rotate(const Vec3& euler_degrees, Space space) {
    Quat q = engine::euler(euler_degrees);
    // A turn about the object's own axes goes on the right of the local rotation; one about world
    // axes goes on the left of the world rotation.
    if (space == Space::Self)
        set_local_rotation(local_rotation_ * q);
    else
        set_rotation(q * rotation());
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    Quat q = angle_axis(degrees, axis);
    if (space == Space::Self)
        set_local_rotation(local_rotation_ * q);
    else
        set_rotation(q * rotation());
}

void Transform::rotate_around(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = angle_axis(degrees, axis);
    // Turns the offset from the point, then puts it back: half a turn about Y around the origin
    // takes (1, 0, 0) to (-1, 0, 0). The rotation below turns the object by the same amount.
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}

void Transform::translate(const Vec3& delta, Space space) {
    // Self follows the world rotation but not the scale, so a delta of length 2 moves 2 world
    // units even under a scaled parent.
    if (space == Space::Self)
        set_position(position() + rotation() * delta);
    else
        set_position(position() + delta);
}

Mat4 Transform::local_to_world() const {
    const std::uint64_t at = hierarchy_stamp();
    if (world_.to_world_at != at) {
        // Read from the right: scale first, then rotate, then move, all in the parent's space.
        Mat4 m = glm::translate(Mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                 glm::scale(Mat4(1.0f), local_scale_);
        world_.to_world = parent_ ? parent_->local_to_world() * m : m;
        world_.to_world_at = at;
    }
    return world_.to_world;
}

Mat4 Transform::world_to_local() const {
    const std::uint64_t at = hierarchy_stamp();
    if (world_.to_local_at != at) {
        world_.to_local = glm::inverse(local_to_world());
        world_.to_local_at = at;
    }
    return world_.to_local;
}

Vec3 Transform::transform_point(const Vec3& p) const { return Vec3(local_to_world() * Vec4(p, 1.0f)); }
Vec3 Transform::inverse_transform_point(const Vec3& p) const { return Vec3(world_to_local() * Vec4(p, 1.0f)); }
Vec3 Transform::transform_direction(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::inverse_transform_direction(const Vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::set_parent(Transform* parent, bool world_position_stays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->is_child_of(this))) return;  // would make a cycle
    // The world pose has to be read before the parent changes, since these getters go through
    // parent_.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossy_scale();
    if (parent_) std::erase(parent_->children_, this);
    // The watches below move along (and fire with the touch).
    count_watched_above(watched_below_, false);
    // The count walk follows parent_, so the old ancestors are reduced before this line and the
    // new ones raised after it.
    parent_ = parent;
    ++parent_changes_;
    count_watched_above(watched_below_, true);
    touch();
    GameObject* go = game_object();
    auto* rt = Runtime::current_or_null();
    if (parent_) {
        parent_->children_.push_back(this);
        if (rt && go->scene() != parent_->game_object()->scene()) rt->move_to_scene(go, parent_->game_object()->scene());
    }
    if (world_position_stays) {
        set_position(wp);
        set_rotation(wr);
        Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3(1);
        // A world scale of 6 under a parent scale of 2 gives a local 3; a zero parent component
        // cannot be divided by, so the world value is taken. The stamp set_rotation() just took
        // covers this write, as nothing has cached this transform's values since.
        local_scale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    if (rt && go) rt->hierarchy_activation_changed(go);
}

// Stamps 5 here, 9 on the parent and 2 on the root give 9. A later change to any of them takes a
// higher number from the shared clock, so the result differs.
std::uint64_t Transform::ancestry_stamp() const {
    std::uint64_t newest = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->stamp_);
    return newest;
}

void Transform::watch(std::vector<Transform*>& list) {
    if (watch_ == &list) return;
    if (watch_) unwatch();
    watch_ = &list;
    ++watched_below_;
    count_watched_above(1, true);
}

void Transform::unwatch() {
    if (!watch_) return;
    watch_ = nullptr;
    --watched_below_;
    count_watched_above(1, false);
}

void Transform::count_watched_above(std::uint32_t n, bool add) {
    if (n == 0) return;
    for (Transform* t = parent_; t; t = t->parent_) t->watched_below_ = add ? t->watched_below_ + n : t->watched_below_ - n;
}

void Transform::fire_watches() {
    // Only the branches that hold watches are walked; a fired watch takes itself off the counts above,
    // which leaves the children's counts (and the list being walked) as they are.
    if (watch_) {
        // Kept aside because unwatch() clears watch_.
        std::vector<Transform*>* list = watch_;
        unwatch();
        list->push_back(this);
    }
    for (Transform* c : children_)
        if (c->watched_below_) c->fire_watches();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::get_child(int index) const {
    return index >= 0 && index < child_count() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

// Goes down one level per path part, taking the first child in sibling order with exactly that
// name, and gives null once a part has no match.
Transform* Transform::find(const std::string& path) const {
    const Transform* t = this;
    std::size_t start = 0;
    while (t && start <= path.size()) {
        auto slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->game_object()->name() == part) {
                next = c;
                break;
            }
        t = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::is_child_of(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::sibling_index() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::set_sibling_index(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    std::erase(v, this);
    // Clamped after the removal: among three children the last place is 2, so an index of 3, as
    // set_as_last_sibling() passes, ends there too.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::set_as_last_sibling() {
    if (parent_) set_sibling_index(static_cast<int>(parent_->children_.size()));
}

void Transform::detach_children() {
    // set_parent() erases from children_, so the loop needs a list of its own.
    auto copy = children_;
    for (Transform* c : copy) c->set_parent(nullptr);
}

}  // namespace engine
