#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

// The in-game weapon inventory panel: opening it pauses the game, choosing a weapon swaps the
// attack buttons, and the jump button follows the robot's energy.
class RobotInventory : public engine::Behaviour {
public:
    int CurrentGun = 0;
    engine::Ref<engine::GameObject> JumpButtonSprite;
    engine::Ref<engine::GameObject> JumpButton;
    std::vector<engine::Ref<engine::GameObject>> GunSprites;  // one per weapon
    engine::Ref<engine::GameObject> ShootingButton;
    engine::Ref<engine::GameObject> PunchButton;
    bool InventoryOpen = false;
    engine::Ref<engine::GameObject> InventoryInterface;

    void OpenInventory();
    void CloseInventory();
    void ActivateGun(int Index);
    // Weapon 0 is the fists: the punch button replaces the shooting button.
    void ToggleGunInventoryButtonSprites(int Index);
    // The jump button's picture takes touches and shows white while there is energy, and ignores
    // touches in red when there is none; the button itself is switched with it.
    void ToggleEnergyFunctions(bool State);

    void describe(engine::Fields& f) override;
};
