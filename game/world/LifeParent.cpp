/*
 * Leads a lost object back to the LifeSpawner on its MyParent; a null object, or a missing link
 * anywhere on that way, ends the report silently.
 */
#include "game/world/LifeParent.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "game/world/LifeSpawner.hpp"

ENGINE_COMPONENT(LifeParent)

void LifeParent::ReportLoss(engine::GameObject* lost) {
    auto* parent = lost ? lost->get_component<LifeParent>() : nullptr;
    if (!parent || !parent->MyParent) return;
    if (auto* spawner = parent->MyParent->get_component<LifeSpawner>()) spawner->RegisterTrafficLoss(lost);
}
