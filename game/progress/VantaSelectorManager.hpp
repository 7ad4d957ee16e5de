#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Statics.hpp"
#include "engine/math/Math.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Material.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progress/VantaItem.hpp"

class SelectionScreens;
class VantaSelectorEditor;
class VantaSelectorGameManager;

// The character carousel: steps through its items, shows lock and price, unlocks by coins or a
// rewarded advert, changes skins and confirms the choice to the showcase and the main menu.
class VantaSelectorManager : public engine::Behaviour {
public:
    // Told by a car (robots false) or robot (true) carousel, when it starts and whenever it refreshes,
    // the lowest price among its locked items, -1 when none is locked: what the HUD counts the coins
    // still to go against.
    static inline engine::StaticEvent<bool, int> nextUnlockPriceChanged;

    engine::Ref<VantaSelectorGameManager> GlobalVariables;
    bool isRobotSelection = false, isCarSelection = false, isAnimalSelection = false;
    ActionOnCLick Onclick = ActionOnCLick::ChangeMaterial;
    float SelectionSpeed = 0;  // not used
    float DragSpeed = 0;
    float RotationItem = 0;
    std::vector<engine::Ref<engine::Transform>> Items;
    std::int32_t FirstItem = 1;          // not used
    engine::MaterialPtr LockMaterial;    // not used
    bool FrameCamera = false;
    bool RotateItem = false;
    engine::Vec3 RotationVector{0, 1, 0};
    std::string AnimToPlay;
    engine::Ref<VantaSelectorEditor> circleS;
    engine::Vec3 linear{0, 0, 0};
    std::int32_t IndexSelected = 0;
    engine::Ref<engine::ui::Text> TextSelectedName, ItemData, TextLevel, TextTotalCoins;
    engine::Ref<engine::Camera> cam;
    bool pressed = false;
    engine::Vec3 TransformStartRot{0, 0, 0}, TransformStartPos{0, 0, 0}, MouseStartPos{0, 0, 0};
    float rot = 0;
    engine::Vec2 Deltamouse{0, 0};
    float angle = 0;
    float distance = 0;
    engine::Vec3 InitialPosCam{0, 0, 0};
    engine::Ref<VantaItem> current;
    engine::Ref<engine::GameObject> selectorMenu, selectionEndMenu;
    engine::Ref<engine::GameObject> watchVideoButton, lockSprite, normalSelectButton;
    engine::Ref<engine::ui::Button> unlockByCoinsButton;
    engine::Ref<engine::ui::Text> buyButtonPriceText;
    engine::Ref<SelectionScreens> mainUI;

    void Pressed(bool next);
    void UpdateValues();
    void UnlockItem();
    void watchVideoButtonPressed();
    void UnlockThisItem();
    void UnlockItemAtIndex(int itemToUnlockIndex);
    void setCurrentItemUnlocked();
    bool isLocked() const;
    void Action();
    void Select();
    // A car or robot carousel shows the item the garage last confirmed (the stored selection) and
    // tells the main menu it is chosen; nothing changes when none is stored, the catalogue does not
    // hold it, it lies past the carousel's items or is locked.
    void ShowChosen();
    void skinChangeButtonPressed();
    void nextScreenButtonPressed();
    void backMenuButtonPressed();
    void backToSelection();
    void SelectbyClick();
    void InitItems();
    void CheckLockItem();
    void UpdateBonusCharacter();
    void TurnTableItem(int index);
    void CameraFix();

    void start() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    int count() const;
    VantaItem* itemAt(int index) const;
    void setItemActive(int index, bool active);
    void unlock(VantaItem* item);
    void takeCataloguePrices();
    void reportNextUnlockPrice() const;

    bool pointerOnCarousel_ = false;
};
