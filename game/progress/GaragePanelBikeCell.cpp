/*
 * Registers the cell component with the engine and names its three references as fields.
 */
#include "game/progress/GaragePanelBikeCell.hpp"

#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(GaragePanelBikeCell)

void GaragePanelBikeCell::describe(engine::Fields& f) {
    f("bgImage", bgImage);
    f("selectedSprite", selectedSprite);
    f("lockedIconSprite", lockedIconSprite);
}
