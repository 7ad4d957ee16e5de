#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

enum class ModeBtnType : std::int32_t {
    CAREER = 0,
    SURVIVAL = 1,
    MISSION = 2,
    NEXT = 3,
    BACK = 4,
    SURVIVALLOCKED = 5,
    BUYSURVIVAL = 6,
    DONTBUY = 7,
    MINIGAME = 8
};

// A control of the mode selection screen; its selected image shows while its mode is the chosen one.
class ModeButton : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> selectedStateImage;
    ModeBtnType modeType = ModeBtnType::CAREER;
    void describe(engine::Fields& f) override;
};

// The mode selection screen: a mode click marks the chosen mode, next loads level play, back returns.
class ModeSelection : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> previousScreen, nextScreen, loadingScreen, raceLevelScreen;
    std::vector<engine::Ref<ModeButton>> modeButtons;
    engine::Ref<engine::ui::Text> unlockModeText;
    engine::Ref<engine::GameObject> UnlockModePanel;
    std::vector<engine::Ref<engine::GameObject>> modeLocks;
    std::vector<engine::Ref<engine::ui::Button>> modesClickable;

    void InitializeModeSelection();
    ModeButton* GetModeButtonByType(ModeBtnType btnType) const;
    void ModeButtonClicked(ModeBtnType modeBtnType, bool loadNextScreenOnClick);
    void ModeSelectedPressed();

    void awake() override;
    void on_enable() override;
    void describe(engine::Fields& f) override;
};

// Three shortcuts into level play; every mode plays the same scene.
class ModeSwitchPanel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> GoToSurvivalBtn, GoToMechBtn, GoToCampaignBtn;

    void GotoMechMode();
    void GotoSurvivalMode();
    void GotoCampaignMode();
    void describe(engine::Fields& f) override;
};
