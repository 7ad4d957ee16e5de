/*
 * Drives a level from its first frame to its restart or exit. The start sets up time, banner and
 * music, opens the first score target and launches two routines, one for the timed advert and one
 * for the quest countdown. Destruction points then arrive through AddDestructionScore, and
 * reaching the target completes the level and opens the next. The questJustCompleted flag carries
 * that completion over to the advert routine.
 */
#include "game/missions/LocalGameManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "game/core/SceneInstance.hpp"
#include "game/core/SoundManager.hpp"
#include "game/missions/QuestManager.hpp"
#include "game/missions/UIManager.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/FbAnalytics.hpp"

ENGINE_COMPONENT(LocalGameManager)

namespace {

UIManager* ui() { return UIManager::instance.get().get(); }
AdsManagerWrapper* ads() { return AdsManagerWrapper::Instance.get().get(); }

// Both scene loads run asynchronously, so the panel goes up first and covers the level while it is
// still there.
void show_loading() {
    if (auto* u = ui(); u && u->loadingPanel) u->loadingPanel->set_active(true);
}

}  // namespace

void LocalGameManager::describe(engine::Fields& f) {
    f("scoreForEachLevel", scoreForEachLevel);
    f("targetScore", targetScore);
    f("currentScore", currentScore);
    f("canShowTimedAd", canShowTimedAd);
    f("questJustCompleted", questJustCompleted);
    f("adCountDownPanel", adCountDownPanel);
    f("questServeTimer", questServeTimer);
    f("questCompleteToast", questCompleteToast);
    f("inCutscene", inCutscene);
    f("timerCompletePanel", timerCompletePanel);
    f("objectiveHint", objectiveHint);
    f("objectiveHintText", objectiveHintText);
    f.message("OnPause", [this] { OnPause(); });
    f.message("OnResume", [this] { OnResume(); });
    f.message("OnRestart", [this] { OnRestart(); });
    f.message("OnHome", [this] { OnHome(); });
}

void LocalGameManager::awake() {
    scene_instance::first_wins(instance.get(), this);
    // Just the object that holds the instance takes the score interface, so both statics name the
    // same manager.
    if (instance.get().get() == this) DestructionScore::instance = this;
}

void LocalGameManager::start() {
    // OnPause leaves the scale at 0 and OnRestart does not restore it, so a level restarted from
    // the pause screen relies on this line to run.
    engine::time::set_time_scale(1);
    if (auto* a = ads()) a->ShowBanner();
    if (auto* sound = SoundManager::Instance()) sound->PlayGPSound();
    StartNextLevel();
    start_routine(showTimedAdIfComplete());
    if (auto* quests = QuestManager::instance.get().get()) start_routine(quests->StartQuestServeTimer(questServeTimer));
}

void LocalGameManager::StartNextLevel() {
    // The target grows with the level number while currentScore is carried over: with 500 per
    // level, level 0 needs 500 in total and level 2 needs 1500.
    targetScore = scoreForEachLevel * (QuestManager::CurrentLevelNum() + 1);
    if (auto* u = ui()) {
        if (u->objectivePanel) u->objectivePanel->set_active(true);
        u->UpdateScoreUI();
    }
    questJustCompleted = false;
}

void LocalGameManager::AddDestructionScore(int _score) {
    currentScore += _score;
    if (auto* u = ui()) u->UpdateScoreUI();
    // One call completes at most one level, however many points it brings.
    if (currentScore >= targetScore) LevelComplete();
}

void LocalGameManager::LevelComplete() {
    // The order matters: the level number moves first because StartNextLevel computes the target
    // from it, and the flag is set last because StartNextLevel clears it.
    QuestManager::SelectNextLevel();
    if (questCompleteToast) questCompleteToast->set_active(true);
    StartNextLevel();
    questJustCompleted = true;
}

engine::Routine LocalGameManager::showTimedAdIfComplete() {
    for (;;) {
        if (canShowTimedAd) {
            // The flag stays set after a completion, so one that came before adverts were allowed
            // ends this wait at once.
            co_await engine::wait_until([this] { return questJustCompleted; });
            if (adCountDownPanel) adCountDownPanel->set_active(true);
            FbAnalytics::Send(AnalyticsEvents::TimedAdCountdown);
            // One countdown per permission: canShowTimedAd has to be set again from outside before
            // another can appear.
            canShowTimedAd = false;
            questJustCompleted = false;
        }
        co_await engine::wait_seconds(3);
    }
}

void LocalGameManager::OnPause() {
    engine::time::set_time_scale(0);
    if (auto* u = ui()) u->UIHandler(UIState::pause);
    if (auto* a = ads()) a->ShowInterstitial(false);
}

void LocalGameManager::OnResume() {
    engine::time::set_time_scale(1);
    if (auto* u = ui()) u->UIHandler(UIState::resume);
}

void LocalGameManager::OnRestart() {
    show_loading();
    if (auto* scene = engine::scenes::active()) engine::scenes::load_async(scene->name());
}

void LocalGameManager::OnHome() {
    show_loading();
    engine::scenes::load_async("MainMenu");
}
