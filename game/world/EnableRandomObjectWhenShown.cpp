/*
 * Draws one variant on enable and hides the whole list on disable, so the next draw starts with
 * none showing.
 */
#include "game/world/EnableRandomObjectWhenShown.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(EnableRandomObjectWhenShown)

void EnableRandomObjectWhenShown::describe(engine::Fields& f) { f("objectsList", objectsList); }

void EnableRandomObjectWhenShown::on_enable() {
    if (objectsList.empty()) return;  // nothing to draw from
    // The upper bound is exclusive: three entries give 0, 1 or 2.
    auto& pick = objectsList[engine::random::range(0, static_cast<int>(objectsList.size()))];
    if (pick) pick->set_active(true);
}

void EnableRandomObjectWhenShown::on_disable() {
    for (auto& obj : objectsList)
        if (obj) obj->set_active(false);
}
