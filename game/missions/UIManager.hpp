#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Statics.hpp"

namespace engine {
class GameObject;
class PlayableDirector;
namespace ui {
class Text;
}
}  // namespace engine

enum class UIState : std::int32_t {
    pause = 0,
    gamePlay = 1,
    levelComplete = 2,
    levelFail = 3,
    rewardedVideo = 4,
    resume = 5,
    levelCompleteVideoPanel = 6,
    rateUS = 7,
};

// The gameplay scene's panel switcher: exactly one of the gameplay panels shows at a time.
class UIManager : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<UIManager>> instance;  // last wins

    UIState uiState = UIState::gamePlay;
    engine::Ref<engine::GameObject> pause, gamePlay, levelComplete, levelFail, rewardedVideo, levelCompleteVideoPane,
        rateUsPanel;
    engine::Ref<engine::GameObject> loadingPanel, objectivePanel, defaulGameplayUi, miniMap, orignalRobotUi,
        tutorialPanel, objectiveHintObject, inititalPowerUpPanel;
    engine::Ref<engine::ui::Text> objectiveHintText, scoreRequired, currentScore;
    std::vector<std::string> objectiveHints;
    std::string defaultHint;
    // Scene references kept for the scene data; nothing reads them.
    engine::Ref<engine::GameObject> NativeAds, minigamePanel, weaponLockPanel, fadeImage, survivalHint,
        transformationLockedPanel;
    engine::Ref<engine::ui::Text> weaponLockPanelText, lockText, transformationLockedText, transformationLockPanelText;

    void UIHandler(UIState uState);
    void ResetAll();
    void UpdateScoreUI();
    void powerUpClosePressed();
    void powerupYesPressed();
    void EnableTutorial();
    engine::Routine DisableRobotUi();

    void describe(engine::Fields& f) override;
    void awake() override;

private:
    void TutorialTimelineStopped();
    engine::Ref<engine::PlayableDirector> tutorialDirector;
    engine::Event<engine::PlayableDirector&>::Token tutorialToken = 0;
};

// Shows the destruction target whenever its object is enabled.
class ObjectiveManager : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> scoreRequired;
    void describe(engine::Fields& f) override;
    void on_enable() override;
};

// The level-complete screen; only its home button does something.
class LevelCompleteUI : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> drive, kills, drift, mayhem, fly, total;
    void homeButtonPressed();
    void noAdsPressed() {}
    void NextLevelButtonPressed() {}
    void retryPressed() {}
    void continuePressed() {}
    void describe(engine::Fields& f) override;
};

// A level timer that the scenes carry; it keeps no time.
class TimeManager : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<TimeManager>> instance;
    float time = 0;
    engine::Ref<engine::GameObject> timer;
    void Reset(float) {}
    void TurnOff() {}
    void StartTime(float) {}
    void describe(engine::Fields& f) override;
    void start() override;
};
