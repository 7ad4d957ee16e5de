/*
 * Keeps the surroundings of the active player stocked with pickups. A timed round moves the
 * spawner to the player, collects the spawn points in a sphere around it and puts randomly drawn
 * pickups on free ones until the count is full. Control returns through the two Pickup events,
 * which both end in DespawnPickup: it frees the point, destroys the pickup and lowers the counts a
 * second later. The replacement comes from a later round, not from the event itself. The link
 * between the two halves is spawnPoint on the pickup and occupied on the point.
 */
#include "game/world/PickupSpawnerScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "game/core/ActivePlayer.hpp"
#include "game/world/Pickup.hpp"
#include "game/world/PickupSpawmPoint.hpp"

ENGINE_COMPONENT(PickupSpawnerScript)

void PickupSpawnerScript::describe(engine::Fields& f) {
    f("logTargetNameInEditor", logTargetNameInEditor);
    f("positionOffset", positionOffset);
    f("pickUpParent", pickUpParent);
    f("totalObjectsToSpawn", totalObjectsToSpawn);
    f("totalWeaponPickupsToSpawn", totalWeaponPickupsToSpawn);
    f("minDistanceBetweenPickups", minDistanceBetweenPickups);
    f("pickupDistanceFromPlayer", pickupDistanceFromPlayer);
    f("currentObjects", currentObjects);
    f("currentWeaponPickups", currentWeaponPickups);
    f("pickups", pickups);
    f("sphereCastMask", sphereCastMask);
    f("radius", radius);
    f("maxDistance", maxDistance);
}

void PickupSpawnerScript::on_enable() {
    // The events are static and outlive this object, while the callbacks capture it; each token is
    // kept so that on_disable can end its subscription.
    triggeredToken_ = Pickup::PickupTriggeredEvent.subscribe([this](PickupType t, Pickup* p) { SpawnNewPickup(t, p); });
    outOfViewToken_ =
        Pickup::PickupOutOfCameraViewEvent.subscribe([this](PickupType t, Pickup* p) { RespositionPickup(t, p); });
    playerToken_ = ActivePlayer::activePlayerEvent.subscribe([this](engine::Transform* t) { SetActivePlayer(t); });
}

void PickupSpawnerScript::on_disable() {
    Pickup::PickupTriggeredEvent.unsubscribe(triggeredToken_);
    Pickup::PickupOutOfCameraViewEvent.unsubscribe(outOfViewToken_);
    ActivePlayer::activePlayerEvent.unsubscribe(playerToken_);
}

void PickupSpawnerScript::start() { invoke_repeating("SpawnPickupsFunction", 5, 5, [this] { SpawnPickupsFunction(); }); }

void PickupSpawnerScript::SetActivePlayer(engine::Transform* newPlayer) { playerTransform = newPlayer; }

void PickupSpawnerScript::SpawnPickupsFunction() {
    if (!playerTransform || !playerTransform->game_object()->active_in_hierarchy()) return;
    // Equality is enough for a full count, because the loop below stops adding at the limit and
    // ReduceOtherPickups does not go below zero.
    if (currentObjects == totalObjectsToSpawn) return;
    const engine::Vec3 player = playerTransform->position();
    const engine::Vec3 own = transform()->position();
    transform()->set_position(engine::Vec3(player.x + positionOffset.x, own.y + positionOffset.y, player.z + positionOffset.z));
    // Read back after the move, so the search and the distance test both use the new position.
    const engine::Vec3 centre = transform()->position();

    for (engine::Collider* c : engine::physics::overlap_sphere(centre, radius, static_cast<std::uint32_t>(sphereCastMask))) {
        if (currentObjects >= totalObjectsToSpawn) break;
        // The free-point test needs the pickups on these layers too; they are no points.
        auto* point = c->game_object()->get_component<PickupSpawmPoint>();
        if (!point) continue;
        if (engine::distance(point->transform()->position(), centre) < pickupDistanceFromPlayer) return;
        // Two tests, as they cover different cases: occupied marks a point this spawner has used,
        // while the overlap search also finds pickups that came from elsewhere or belong to a
        // neighbouring point.
        if (point->occupied || !point->CanSpawnPickup(minDistanceBetweenPickups, static_cast<std::uint32_t>(sphereCastMask))) continue;
        if (pickups.empty()) return;  // nothing to place
        // The upper bound is exclusive, so four templates give 0 to 3. Entries are equally likely,
        // and listing a template twice doubles its chance. A null entry leaves the point free for
        // a later round.
        const auto& chosen = pickups[engine::random::range(0, static_cast<int>(pickups.size()))];
        if (!chosen) continue;
        if (chosen->pickupType == PickupType::WEAPON && currentWeaponPickups < totalWeaponPickupsToSpawn)
            ++currentWeaponPickups;
        else
            ++currentObjects;
        Pickup* made = engine::instantiate(chosen.get(), point->transform()->position(), engine::Quat(1, 0, 0, 0),
                                           pickUpParent.get());
        if (!made) continue;
        // Both sides must be set together: DespawnPickup reaches the point through spawnPoint, and
        // without that link occupied would stay true and the point would never be used again.
        made->spawnPoint = point;
        point->occupied = true;
    }
}

// Spawns nothing despite its name; a collected pickup is removed just like one that is too far
// away.
void PickupSpawnerScript::SpawnNewPickup(PickupType pickupType, Pickup* pickupObj) { DespawnPickup(pickupType, pickupObj); }

void PickupSpawnerScript::RespositionPickup(PickupType pickupType, Pickup* pickupObj) {
    DespawnPickup(pickupType, pickupObj);
}

void PickupSpawnerScript::DespawnPickup(PickupType pickupType, Pickup* pickupObj) {
    // Tests the reported type, not the pickup's own. A touched ramp is reported as COIN, so it
    // passes and is removed like a coin.
    if (pickupType == PickupType::RAMP || !pickupObj) return;
    if (pickupObj->spawnPoint) {
        pickupObj->spawnPoint->occupied = false;
        pickupObj->spawnPoint->canSpawn = false;
        // Clearing the link keeps a second report of the same pickup from freeing a point that may
        // have been filled again by then.
        pickupObj->spawnPoint = nullptr;
    }
    // The delay matters to the sender: Pickup goes on reading its own members after raising the
    // event.
    engine::destroy(pickupObj->game_object(), 0.1);
    if (pickupType == PickupType::WEAPON) invoke("ReduceWeaponPickups", 1, [this] { ReduceWeaponPickups(); });
    // Lowering the count later keeps the slot taken for another second, so a round that falls in
    // between cannot refill it yet.
    invoke("ReduceOtherPickups", 1, [this] { ReduceOtherPickups(); });
}

void PickupSpawnerScript::ReduceWeaponPickups() {
    if (currentWeaponPickups > 0) currentWeaponPickups = 0;
}

void PickupSpawnerScript::ReduceOtherPickups() {
    if (currentObjects > 0) --currentObjects;
}

Pickup* PickupSpawnerScript::GetPickupByType(PickupType pickupToGet) const {
    // The first match in list order wins, and it is the template itself, not a placed pickup. Null
    // entries are passed over, and null comes back when no template has the type.
    for (const auto& p : pickups)
        if (p && p->pickupType == pickupToGet) return p.get();
    return nullptr;
}
