#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

class Pickup;
enum class PickupType : std::int32_t;

// Keeps a few pickups on the spawn points around the player: every 5 s it follows the player and
// fills free points up to its limits; a pickup collected or gone frees its point at once and its
// place in the counts a second later.
class PickupSpawnerScript : public engine::Behaviour {
public:
    bool logTargetNameInEditor = false;
    engine::Vec3 positionOffset{0, 0, 0};
    engine::Ref<engine::Transform> pickUpParent;
    int totalObjectsToSpawn = 3;
    int totalWeaponPickupsToSpawn = 1;
    float minDistanceBetweenPickups = 10;
    float pickupDistanceFromPlayer = 10;
    int currentObjects = 0;
    int currentWeaponPickups = 0;
    std::vector<engine::Ref<Pickup>> pickups;
    int sphereCastMask = 0;  // layer bits
    float radius = 10;
    float maxDistance = 5;

    void SetActivePlayer(engine::Transform* newPlayer);
    void SpawnPickupsFunction();
    void SpawnNewPickup(PickupType pickupType, Pickup* pickupObj);
    void RespositionPickup(PickupType pickupType, Pickup* pickupObj);
    void DespawnPickup(PickupType pickupType, Pickup* pickupObj);
    void ReduceWeaponPickups();
    void ReduceOtherPickups();
    Pickup* GetPickupByType(PickupType pickupToGet) const;

    void on_enable() override;
    void on_disable() override;
    void start() override;
    void describe(engine::Fields& f) override;

private:
    engine::Ref<engine::Transform> playerTransform;
    std::uint64_t triggeredToken_ = 0, outOfViewToken_ = 0, playerToken_ = 0;
};
