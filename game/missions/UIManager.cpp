/*
 * Switches the gameplay panels, fills the score and hint texts, and hands the screen over to the
 * tutorial and back. UIHandler turns a state into one panel, has ResetAll hide the whole group,
 * then shows that panel. DisableRobotUi opens the tutorial and subscribes to its timeline, whose
 * stop leads to TutorialTimelineStopped, which restores the normal interface. Scores are read from
 * LocalGameManager and the hint index from QuestManager at the moment of each call, so a caller
 * has to ask again after a change.
 */
#include "game/missions/UIManager.hpp"

#include "engine/anim/PlayableDirector.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/SceneInstance.hpp"
#include "game/core/SoundManager.hpp"
#include "game/missions/LocalGameManager.hpp"
#include "game/missions/QuestManager.hpp"

ENGINE_COMPONENT(UIManager)
ENGINE_COMPONENT(ObjectiveManager)
ENGINE_COMPONENT(LevelCompleteUI)
ENGINE_COMPONENT(TimeManager)

namespace {

// Scene references may be left unset; an empty one is skipped, so callers need no check of their
// own.
void show(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->set_active(active);
}

void show_number(const engine::Ref<engine::ui::Text>& text, int value) {
    if (text) text->set_text(std::to_string(value));
}

}  // namespace

void UIManager::describe(engine::Fields& f) {
    f("uiState", uiState);
    f("pause", pause);
    f("gamePlay", gamePlay);
    f("levelComplete", levelComplete);
    f("levelFail", levelFail);
    f("rewardedVideo", rewardedVideo);
    f("levelCompleteVideoPane", levelCompleteVideoPane);
    f("rateUsPanel", rateUsPanel);
    f("loadingPanel", loadingPanel);
    f("objectivePanel", objectivePanel);
    f("defaulGameplayUi", defaulGameplayUi);
    f("miniMap", miniMap);
    f("orignalRobotUi", orignalRobotUi);
    f("tutorialPanel", tutorialPanel);
    f("objectiveHintObject", objectiveHintObject);
    f("inititalPowerUpPanel", inititalPowerUpPanel);
    f("objectiveHintText", objectiveHintText);
    f("scoreRequired", scoreRequired);
    f("currentScore", currentScore);
    f("objectiveHints", objectiveHints);
    f("defaultHint", defaultHint);
    f("NativeAds", NativeAds);
    f("minigamePanel", minigamePanel);
    f("weaponLockPanel", weaponLockPanel);
    f("weaponLockPanelText", weaponLockPanelText);
    f("fadeImage", fadeImage);
    f("survivalHint", survivalHint);
    f("lockText", lockText);
    f("transformationLockedPanel", transformationLockedPanel);
    f("transformationLockedText", transformationLockedText);
    f("transformationLockPanelText", transformationLockPanelText);
    f.message("powerUpClosePressed", [this] { powerUpClosePressed(); });
    f.message("powerupYesPressed", [this] { powerupYesPressed(); });
    f.message("EnableTutorial", [this] { EnableTutorial(); });
    // Scene events have no argument for a state: the completed level's panel has a message of its own.
    f.message("ShowLevelComplete", [this] { UIHandler(UIState::levelComplete); });
}

void UIManager::awake() { scene_instance::last_wins(instance.get(), game_object()->get_component<UIManager>()); }

// Several states can share a panel: resume shows the gamePlay panel, and levelCompleteVideoPanel
// shows the levelComplete one.
void UIManager::UIHandler(UIState uState) {
    engine::Ref<engine::GameObject> chosen;
    switch (uState) {
    case UIState::pause: chosen = pause; break;
    case UIState::gamePlay:
    case UIState::resume: chosen = gamePlay; break;
    case UIState::levelComplete:
    case UIState::levelCompleteVideoPanel: chosen = levelComplete; break;
    case UIState::levelFail: chosen = levelFail; break;
    case UIState::rewardedVideo: chosen = rewardedVideo; break;
    case UIState::rateUS: chosen = rateUsPanel; break;
    default: return;  // a value outside the list changes no panel
    }
    // Hiding comes first, because ResetAll would otherwise hide the chosen panel too. An unknown
    // state has already returned, so it can't leave the screen empty.
    ResetAll();
    show(chosen, true);
}

// Covers just the panels that UIHandler's group holds; tutorialPanel, miniMap and the power-up
// panel keep their state.
void UIManager::ResetAll() {
    for (auto* panel : {&pause, &gamePlay, &levelComplete, &levelFail, &rewardedVideo, &levelCompleteVideoPane,
                        &rateUsPanel})
        show(*panel, false);
}

// Without a level manager both texts keep what they last showed.
void UIManager::UpdateScoreUI() {
    auto* level = LocalGameManager::instance.get().get();
    if (!level) return;
    show_number(scoreRequired, level->targetScore);
    show_number(currentScore, level->currentScore);
}

void UIManager::powerUpClosePressed() {
    show(inititalPowerUpPanel, false);
    // Time runs at normal speed again even if the panel reference is unset, so a stopped game
    // can't stay stopped for that reason.
    engine::time::set_time_scale(1);
}

void UIManager::powerupYesPressed() { powerUpClosePressed(); }

void UIManager::EnableTutorial() {
    show(orignalRobotUi, true);
    const int level = QuestManager::CurrentLevelNum();
    // The level number is a zero-based index: with three hints, levels 0 to 2 get their own text,
    // while 3 or a negative number gets defaultHint.
    if (objectiveHintText)
        objectiveHintText->set_text(level >= 0 && level < static_cast<int>(objectiveHints.size()) ? objectiveHints[level]
                                                                                                : defaultHint);
}

engine::Routine UIManager::DisableRobotUi() {
    // Counted in real time, so the wait also ends while the time scale is 0.
    co_await engine::wait_realtime(0.1);
    show(defaulGameplayUi, false);
    show(orignalRobotUi, false);
    show(tutorialPanel, true);
    tutorialDirector = tutorialPanel ? tutorialPanel->get_component<engine::PlayableDirector>() : nullptr;
    // The token is kept because TutorialTimelineStopped needs it to remove this handler again.
    if (tutorialDirector)
        tutorialToken = tutorialDirector->stopped.subscribe([this](engine::PlayableDirector&) { TutorialTimelineStopped(); });
}

void UIManager::TutorialTimelineStopped() {
    show(miniMap, true);
    // Stored whenever the timeline stops; the handler doesn't ask whether it played to its end.
    engine::prefs::set_int(PrefKeys::TutorialComplete, 1);
    show(orignalRobotUi, true);
    show(defaulGameplayUi, true);
    // Unsubscribed before the panel is hidden, so a further stop caused by hiding it can't run
    // this handler a second time.
    if (tutorialDirector) tutorialDirector->stopped.unsubscribe(tutorialToken);
    tutorialDirector = nullptr;
    show(tutorialPanel, false);
    engine::time::set_time_scale(1);
    show(objectiveHintObject, true);
}

void ObjectiveManager::describe(engine::Fields& f) { f("scoreRequired", scoreRequired); }

void ObjectiveManager::on_enable() {
    // Read just once per enabling: a target that changes while the text is visible appears the
    // next time the object is enabled.
    if (auto* level = LocalGameManager::instance.get().get()) show_number(scoreRequired, level->targetScore);
}

void LevelCompleteUI::describe(engine::Fields& f) {
    f("drive", drive);
    f("kills", kills);
    f("drift", drift);
    f("mayhem", mayhem);
    f("fly", fly);
    f("total", total);
    f.message("homeButtonPressed", [this] { homeButtonPressed(); });
}

void LevelCompleteUI::homeButtonPressed() {
    // The time scale belongs to the engine, not to the scene, so a slowed or stopped level would
    // otherwise pass its speed on to the main menu.
    engine::time::set_time_scale(1);
    engine::scenes::load_async("MainMenu");
    if (auto* sound = SoundManager::Instance()) sound->EffectsSounds(sound->buttonSound);
}

void TimeManager::describe(engine::Fields& f) {
    f("time", time);
    f("timer", timer);
}

// Set in start rather than awake, so code that runs in another component's awake can't count on it
// yet. The last one to start replaces any earlier one.
void TimeManager::start() { instance = this; }
