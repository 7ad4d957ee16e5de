#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Statics.hpp"
#include "game/core/MissionReports.hpp"

namespace engine {
class GameObject;
}

// The level's run in the gameplay scene: time scale, banner, music, the destruction targets, the quest
// serve timer and the timed advert, and the pause, resume, restart and home buttons.
class LocalGameManager : public engine::Behaviour, public DestructionScore {
public:
    static inline engine::Static<engine::Ref<LocalGameManager>> instance;  // first wins

    int scoreForEachLevel = 500;
    int targetScore = 0;
    int currentScore = 0;
    bool canShowTimedAd = false;
    bool questJustCompleted = false;
    engine::Ref<engine::GameObject> adCountDownPanel;
    int questServeTimer = 10;
    engine::Ref<engine::GameObject> questCompleteToast;
    // Kept for the scene data; nothing reads them.
    bool inCutscene = false;
    engine::Ref<engine::GameObject> timerCompletePanel, objectiveHint, objectiveHintText;

    void AddDestructionScore(int _score) override;
    void StartNextLevel();
    void LevelComplete();
    void OnPause();
    void OnResume();
    void OnRestart();
    void OnHome();

    void describe(engine::Fields& f) override;
    void awake() override;
    void start() override;

private:
    engine::Routine showTimedAdIfComplete();
};
