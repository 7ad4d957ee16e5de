#pragma once

#include <optional>

#include "engine/physics/Physics.hpp"

namespace engine {

class Rigidbody;

// A ray down (or along any direction) that sees solid ground only: triggers and the colliders of the
// caster's own body are passed through, so a character never stands on itself.
std::optional<RaycastHit> probe_ground(const Vec3& origin, const Vec3& direction, float max_distance,
                                       const Rigidbody* self,
                                       std::uint32_t layer_mask = physics::default_raycast_layers);

}  // namespace engine
