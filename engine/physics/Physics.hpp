#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or a sweep met.
struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // empty for a static collider
    Ref<Transform> transform;  // the collider's
};

// Queries on the current runtime's physics world. Layers are the game objects' layers (0 to 31); a
// mask has bit n set for layer n. Queries see triggers unless hit_triggers is false.
//
// Queries see the world as the last fixed step left it, plus every collider and body that joined
// since (where it is now, so an object made and placed this frame is found). Colliders moved or
// reshaped since the last step are seen after the next one, or after sync_transforms(); taking in
// every transform for every query would cost more than the query.
namespace physics {

inline constexpr std::uint32_t all_layers = 0xffffffffu;
inline constexpr int ignore_raycast_layer = 2;
// What queries look at unless told otherwise: every layer but "Ignore Raycast".
inline constexpr std::uint32_t default_raycast_layers = ~(1u << ignore_raycast_layer);
inline constexpr float infinity = std::numeric_limits<float>::infinity();

inline constexpr std::uint32_t layer_bit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

// The nearest hit along the ray, if any. Distances are along the normalised direction; an endless
// ray stops at a hundred kilometres.
std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance = infinity,
                                  std::uint32_t layer_mask = default_raycast_layers,
                                  bool hit_triggers = true);
// Every collider the ray meets (its nearest hit each), nearest first; equal distances by creation order.
std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction, float max_distance = infinity,
                                    std::uint32_t layer_mask = default_raycast_layers,
                                    bool hit_triggers = true);
// The nearest hit on the segment from start to end.
std::optional<RaycastHit> linecast(const Vec3& start, const Vec3& end,
                                   std::uint32_t layer_mask = default_raycast_layers,
                                   bool hit_triggers = true);
// A sphere swept along the direction; colliders it already overlaps where it starts are not reported.
std::optional<RaycastHit> sphere_cast(const Vec3& origin, float radius, const Vec3& direction,
                                      float max_distance = infinity,
                                      std::uint32_t layer_mask = default_raycast_layers,
                                      bool hit_triggers = true);
// A box (half extents, rotated by orientation) swept along the direction; as sphere_cast.
std::optional<RaycastHit> box_cast(const Vec3& center, const Vec3& half_extents, const Vec3& direction,
                                   const Quat& orientation = Quat(1, 0, 0, 0), float max_distance = infinity,
                                   std::uint32_t layer_mask = default_raycast_layers,
                                   bool hit_triggers = true);
// Colliders overlapping the sphere, in their creation order. The pointers are good for this frame.
std::vector<Collider*> overlap_sphere(const Vec3& center, float radius, std::uint32_t layer_mask = all_layers,
                                      bool hit_triggers = true);

Vec3 gravity();
void set_gravity(const Vec3& g);

// The layer matrix: which layers meet in contacts and triggers (queries go by their masks alone).
// Every pair of layers meets until told otherwise; colliders on layers that do not meet never touch,
// and a pair that stops meeting while it touches ends at the next step with the usual exits. The
// matrix belongs to the current runtime's world; scenes set it with a PhysicsSettings component.
void ignore_layer_collision(int layer1, int layer2, bool ignore = true);
bool get_ignore_layer_collision(int layer1, int layer2);
// The layers that meet `layer` (bit n for layer n).
std::uint32_t layer_collision_mask(int layer);
// Takes in every moved transform and changed setting now.
void sync_transforms();

}  // namespace physics

// The engine's usual spelling in game code: engine::Physics::raycast(...).
namespace Physics = physics;

}  // namespace engine
