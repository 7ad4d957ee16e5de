#include "game/world/VFXManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "game/core/SceneInstance.hpp"

ENGINE_COMPONENT(VFXManager)

void VFXManager::awake() { scene_instance::first_wins(instance.get(), this); }

void VFXManager::describe(engine::Fields& f) { f("buildingHit", buildingHit); }

void VFXManager::BuildingHitParticles(engine::Transform* t) {
    if (!buildingHit || !t) return;
    // Off and on again, so the effect starts over at the new place.
    buildingHit->set_active(false);
    buildingHit->transform()->set_position_and_rotation(t->position(), t->rotation());
    buildingHit->set_active(true);
}
