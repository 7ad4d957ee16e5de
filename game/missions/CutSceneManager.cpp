/*
 * Registers three small scene components and exposes their fields and handlers by name, so scene
 * data can fill the references and scene messages can call the handlers.
 */
#include "game/missions/CutSceneManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(CutSceneManager)
ENGINE_COMPONENT(StuntAndDistanceManager)
ENGINE_COMPONENT(KilometersHandler)

void StuntAndDistanceManager::describe(engine::Fields& f) {
    f("driftTime", driftTime);
    f("flyTime", flyTime);
    f.message("cooldownDrift", [this] { cooldownDrift(); });
    f.message("cooldownFly", [this] { cooldownFly(); });
}

void StuntAndDistanceManager::cooldownDrift() {
    if (driftTime) driftTime->set_active(false);
}

void StuntAndDistanceManager::cooldownFly() {
    if (flyTime) flyTime->set_active(false);
}

void KilometersHandler::describe(engine::Fields& f) {
    f("entered", entered);
    f.message("onEnter", [this] { onEnter(); });
    f.message("onExit", [this] { onExit(); });
}

void KilometersHandler::onExit() {
    // A flag and not a count: two enters followed by one exit leave it false.
    entered = false;
    engine::log::info("Out");
}
