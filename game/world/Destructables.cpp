/*
 * Wears a building's health down and swaps it once for its destroyed version. DealDamage either
 * replays the shake or hands over to SpawnDestroyedObj, which sets collapsed_ so that later calls
 * to either do nothing. Enabling refills the health but leaves that flag as it is.
 */
#include "game/world/Destructables.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenSet.hpp"
#include "game/core/MissionReports.hpp"

ENGINE_COMPONENT(Destructables)

void Destructables::describe(engine::Fields& f) {
    f("currentHealth", currentHealth);
    f("maxHealth", maxHealth);
    f("questDestructable", questDestructable);
    f("destroyedObj", destroyedObj);
    f("destructionScore", destructionScore);
}

void Destructables::on_enable() { currentHealth = maxHealth; }

void Destructables::DealDamage(int damage) {
    // The rubble is already down: a volume still touching the building cannot collapse it again
    // and count it twice toward the quest.
    if (collapsed_) return;
    if (!doAnim) doAnim = get_component<engine::tween::TweenSet>();
    currentHealth -= damage;
    // From 100 health, a hit of 60 leaves 40 and shakes the building; a second leaves -20 and
    // collapses it.
    if (currentHealth > 0) {
        if (doAnim) doAnim->restart("hit");
    } else {
        SpawnDestroyedObj();
    }
}

void Destructables::SpawnDestroyedObj() {
    if (collapsed_) return;
    collapsed_ = true;
    if (auto* box = get_component<engine::BoxCollider>()) box->set_enabled(false);
    if (destroyedObj) {
        // Detached first, so the rubble does not depend on the building's own active state.
        destroyedObj->transform()->set_parent(nullptr, true);
        destroyedObj->set_active(true);
    }
    engine::tween::pause("hit");
    if (doAnim) doAnim->play("destroyed");
    if (questDestructable) {
        ActiveQuest* quest = ActiveQuest::get();
        if (quest && quest->HasCurrentQuest()) quest->IncreamentBuildingDestruction();
    }
}
