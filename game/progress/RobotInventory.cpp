/*
 * Keeps the weapon panel, the game clock and the on-screen attack and jump buttons in step.
 * OpenInventory and CloseInventory change the panel, the time scale and InventoryOpen together, so
 * they belong in pairs. ActivateGun stores the choice and then redraws the buttons from it, while
 * ToggleEnergyFunctions works apart from the weapon state.
 */
#include "game/progress/RobotInventory.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

ENGINE_COMPONENT(RobotInventory)

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->set_active(active);
}

}  // namespace

void RobotInventory::describe(engine::Fields& f) {
    f("CurrentGun", CurrentGun);
    f("JumpButtonSprite", JumpButtonSprite);
    f("JumpButton", JumpButton);
    f("GunSprites", GunSprites);
    f("ShootingButton", ShootingButton);
    f("PunchButton", PunchButton);
    f("InventoryOpen", InventoryOpen);
    f("InventoryInterface", InventoryInterface);
}

void RobotInventory::OpenInventory() {
    InventoryOpen = true;
    setActive(InventoryInterface, true);
    engine::time::set_time_scale(0);
}

void RobotInventory::CloseInventory() {
    setActive(InventoryInterface, false);
    // The scale is set outright rather than restored, so closing the panel gives 1 whatever scale
    // was in force before it opened.
    engine::time::set_time_scale(1);
    InventoryOpen = false;
}

void RobotInventory::ActivateGun(int Index) {
    CurrentGun = Index;
    ToggleGunInventoryButtonSprites(Index);
}

void RobotInventory::ToggleGunInventoryButtonSprites(int Index) {
    for (const auto& sprite : GunSprites) setActive(sprite, false);
    // With every sprite already off, an index outside the list, such as 4 among four sprites,
    // leaves none lit; it still selects the shooting button below, since only 0 means fists.
    if (Index >= 0 && static_cast<std::size_t>(Index) < GunSprites.size()) setActive(GunSprites[Index], true);
    const bool fists = Index == 0;
    setActive(fists ? ShootingButton : PunchButton, false);
    setActive(fists ? PunchButton : ShootingButton, true);
}

void RobotInventory::ToggleEnergyFunctions(bool State) {
    if (JumpButtonSprite) {
        if (auto* picture = JumpButtonSprite->get_component<engine::ui::Graphic>()) {
            picture->set_raycast_target(State);
            picture->set_color(State ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
        }
    }
    if (JumpButton) {
        if (auto* button = JumpButton->get_component<engine::ui::Selectable>()) button->set_enabled(State);
    }
}
