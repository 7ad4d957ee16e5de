/*
 * Decides whether a place is free of pickups by searching a sphere around it, and keeps the last
 * answer in canSpawn. The occupied flag is not consulted here; the caller tests it separately.
 */
#include "game/world/PickupSpawmPoint.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "game/world/Pickup.hpp"

ENGINE_COMPONENT(PickupSpawmPoint)

void PickupSpawmPoint::describe(engine::Fields& f) {
    f("occupied", occupied);
    f("canSpawn", canSpawn);
}

bool PickupSpawmPoint::CanSpawnPickup(float radius, std::uint32_t sphereCastMask) {
    canSpawn = true;
    // One Pickup on a found collider's own object is enough to refuse, but it must lie on a layer
    // in the mask to be found.
    for (engine::Collider* c : engine::physics::overlap_sphere(transform()->position(), radius, sphereCastMask))
        if (c->game_object()->get_component<Pickup>()) canSpawn = false;
    return canSpawn;
}
