/*
 * Turns a hit into explosion events and a swap of the car for its wreck. The damage amount is
 * ignored, so a single hit of whatever size is enough.
 */
#include "game/world/CarDestructionScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"

ENGINE_COMPONENT(CarDestructionScript)

void CarDestructionScript::describe(engine::Fields& f) {
    f("wreckedCar", wreckedCar);
    f("isFlyingCar", isFlyingCar);
    f("timeToReparent", timeToReparent);
}

void CarDestructionScript::TakeDamage(float /*damageAmount*/) {
    if (!CarExplodedEvent.empty()) CarExplodedEvent.raise(100);
    if (isFlyingCar) {
        if (!FlyinCarExplodedEvent.empty()) FlyinCarExplodedEvent.raise();
        engine::destroy(game_object());
        return;
    }
    if (wreckedCar) {
        wreckedCarPos = transform()->position();
        wreckedCar->set_active(true);
        // Detached before the car is made inactive below, because an inactive parent would hide
        // the wreck as well.
        wreckedCar->transform()->set_parent(nullptr, true);
        // The delay ends after the car has been made inactive, so bringing the wreck back depends
        // on the timer still running for an inactive object.
        invoke("ReparentWreckedCar", timeToReparent, [this] { ReparentWreckedCar(); });
    }
    game_object()->set_active(false);
}

void CarDestructionScript::ReparentWreckedCar() {
    if (!wreckedCar) return;
    wreckedCar->transform()->set_parent(transform(), false);
    wreckedCar->transform()->set_local_position(engine::vec3::zero);
    wreckedCar->set_active(false);
}
