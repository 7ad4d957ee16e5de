/*
 * Walks the hits of one ray in the order raycast_all gives them and returns the first that is not
 * on the caster's own body.
 */
#include "engine/packages/character/GroundProbe.hpp"

#include "engine/physics/Rigidbody.hpp"

namespace engine {

std::optional<RaycastHit> probe_ground(const Vec3& origin, const Vec3& direction, float max_distance,
                                       const Rigidbody* self, std::uint32_t layer_mask) {
    for (RaycastHit& hit : physics::raycast_all(origin, direction, max_distance, layer_mask, false)) {
        // A null self skips nothing.
        if (self && hit.rigidbody.get() == self) continue;
        return std::move(hit);
    }
    return std::nullopt;
}

}  // namespace engine
