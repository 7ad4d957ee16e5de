/*
 * Hides an icon while its own component is enabled and shows it again afterwards, and lists two
 * scene-wired events; an unset icon is skipped.
 */
#include "game/services/EnableDisableCP.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(EnableDisableCP)
ENGINE_COMPONENT(CrossPromotionEnableDisable)

void EnableDisableCP::on_enable() {
    if (CpIcon) CpIcon->set_active(false);
}

void EnableDisableCP::on_disable() {
    if (CpIcon) CpIcon->set_active(true);
}

void CrossPromotionEnableDisable::describe(engine::Fields& f) {
    f("onEnableEvent", onEnableEvent);
    f("onDisableEvent", onDisableEvent);
}
