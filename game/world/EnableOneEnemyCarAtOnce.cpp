/*
 * Uses a count shared by all cars as an in-play flag, tested on enable and cleared on disable.
 */
#include "game/world/EnableOneEnemyCarAtOnce.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"

void EnableOneEnemyCarAtOnce::on_enable() {
    if (carsEnabledCount.get() == 1)
        game_object()->set_active(false);
    else
        carsEnabledCount = 1;
}

void EnableOneEnemyCarAtOnce::on_disable() { carsEnabledCount = 0; }

ENGINE_COMPONENT(EnableOneEnemyCarAtOnce)
