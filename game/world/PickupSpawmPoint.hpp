#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"

// A place where a pickup may appear; free while no pickup stands near it.
class PickupSpawmPoint : public engine::Behaviour {
public:
    bool occupied = false;
    bool canSpawn = false;

    bool CanSpawnPickup(float radius, std::uint32_t sphereCastMask);

    void describe(engine::Fields& f) override;
};
