/*
 * Sweeps a box along the transform's forward direction in each physics step and logs the name of
 * the object it hits. Without a collider on the same object it does nothing, since the collider's
 * bounds give the starting point.
 */
#include "game/world/PickupBoxCast.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"

ENGINE_COMPONENT(PickupBoxCast)

void PickupBoxCast::describe(engine::Fields& f) { f("castLayer", castLayer); }

void PickupBoxCast::start() {
    distance = 300;
    speed = 20;
    collider = get_component<engine::Collider>();
}

void PickupBoxCast::fixed_update() {
    if (!collider) return;
    // The box takes half the local scale per axis, so a scale of (2, 1, 4) gives (1, 0.5, 2).
    const auto hit = engine::physics::box_cast(collider->bounds().center, transform()->local_scale() * 0.5f,
                                               transform()->forward(), transform()->rotation(), distance, static_cast<std::uint32_t>(castLayer));
    if (hit && hit->collider) engine::log::info("Hit : " + hit->collider->game_object()->name());
}
