#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Statics.hpp"
#include "game/core/SelectionScreens.hpp"

namespace engine::ui {
class Image;
class ScrollRect;
}  // namespace engine::ui
class VantaSelectorManager;

enum class MainUIState : std::int32_t { MainMenu = 0, LevelSelect = 1, CharacterSelect = 2, Misc = 3 };

// One level's thumb in the level list.
class UILevelSelectThumb : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> selectedImage, lockImage;
    void describe(engine::Fields& f) override;
};

// The state holder of the menu path into level play: main menu, level selection, character selection.
// The character carousel reaches it through SelectionScreens.
class MainUIHandler : public engine::Behaviour, public SelectionScreens {
public:
    static inline engine::Static<engine::Ref<MainUIHandler>> instance;

    MainUIState menuState = MainUIState::MainMenu;
    std::vector<engine::Ref<VantaSelectorManager>> selectorManager;
    engine::Ref<engine::GameObject> mainMenuPanel, loading, exitPanel;
    std::vector<engine::Ref<UILevelSelectThumb>> allThumbs;  // index 0 = level 1
    int currentlySelectedThumb = 1;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    float scrollOffset = 0.1f;
    engine::Ref<engine::GameObject> characterSelectPanel, characterGuns;
    engine::Ref<engine::GameObject> rewardeVideoPanel;
    engine::Ref<engine::GameObject> BonusPanel, TimerCompletedPanel;
    // The level selection screen, shown while the state is LevelSelect (the other states show theirs).
    engine::Ref<engine::GameObject> levelSelectPanel;

    void switchScreen();
    void showMainMenuPanel();
    void cspBackButtonPressed() override;
    void mmpPlayButtonPressed();
    void cspShowLevelSelectPanel();
    void lspShowLevelSelectPanel();
    void lspOpenLevelSelectPanel();
    void lspNextButtonPressed();
    void cspNextButtonPressed(int weaponIndex, const std::string& weaponName) override;
    void lspNextLevelScrollPressed();
    void lspPreviousLevelScrollPressed();
    void setupLevelLockUnlockStatus();
    void UnlockThisLevel() { setupLevelLockUnlockStatus(); }
    void setAllLockSprites();
    void lspUnlockWithVideoPressed();
    void Exit();
    void OnYesExit();
    void RaceMode() { switchScreen(); }
    void OnOkDisable();
    void ShowTimerPanel();
    void PlaySpaceMode();
    void mmpRateUsPressed();
    void mmpMoreGamesPressed();
    engine::Routine CallAnalyticsEvent(std::string EventName);
    void SelectCurrentLevel() {}
    void deselectAllThumbsExcept(int) {}
    void lspLevelThumbPressed(int) {}
    void lspBackButtonPressed() {}

    // What the carousel tells the menu.
    void showRewardedVideoNotice() override;
    void carSelected(const std::string& carKey) override;
    void robotSelected(const std::string& robotKey) override;

    void awake() override;
    void start() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void describe(engine::Fields& f) override;

private:
    // A choice made on a carousel brings the menu back to its main page with the carousel on the stage.
    engine::Routine backToStage();
    engine::Event<>::Token timerToken_ = 0;
    bool bonusPending_ = false;  // "Bonus" held 1 when the menu woke
};
