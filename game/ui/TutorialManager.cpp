/*
 * Leads the player through the tutorial steps and stores the completion in the prefs.
 * TutorialManager shows the current step or, when the tutorial is already complete, enables the
 * normal play objects and switches itself off. Goals call EnableNextTutorial, which starts
 * EndStep: it brings up the fader, hides the ended step and shows the next one, or after the last
 * step saves the completion and loads the gameplay scene. TutorialHandlingAccordingMode switches
 * to normal play directly, and TutorialFader runs one fade per showing.
 */
#include "game/ui/TutorialManager.hpp"

#include <string>

#include "engine/anim/PlayableDirector.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/PrefsMgr.hpp"
#include "game/core/RouteGuidance.hpp"
#include "game/missions/UIManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/FbAnalytics.hpp"

ENGINE_COMPONENT(TutorialManager)
ENGINE_COMPONENT(TutorialHandlingAccordingMode)
ENGINE_COMPONENT(TutorialFader)

namespace {

void show_all(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& go : objects)
        if (go) go->set_active(active);
}

void show(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->set_active(active);
}

// Null without a player manager or a path finder, so the tutorial also runs in scenes without
// route guidance.
RouteGuidance* route() {
    auto* pm = PlayerManager::instance.get().get();
    return pm ? pm->pathFinder.get() : nullptr;
}

void show_route(bool on) {
    if (RouteGuidance* r = route()) r->TogglePathRendering(on);
}

AdsManagerWrapper* ads() { return AdsManagerWrapper::Instance.get().get(); }

}  // namespace

void Tutorial::describe(engine::Fields& f) {
    f("objectsToEnableDisable", objectsToEnableDisable);
    f("objectiveGameobject", objectiveGameobject);
    f("interactiveButton", interactiveButton);
    f("stepDelay", stepDelay);
    f("isSnapToValues", isSnapToValues);
    f("horizontal", horizontal);
    f("vertical", vertical);
}

// ---- TutorialManager

void TutorialManager::describe(engine::Fields& f) {
    f("showTutorial", showTutorial);
    f("currentTutorial", currentTutorial);
    f("loadingPanel", loadingPanel);
    f("minimap", minimap);
    f("fader", fader);
    f("robotExplosionParticles", robotExplosionParticles);
    f("trafficManager", trafficManager);
    f("startPosition", startPosition);
    f("startRotation", startRotation);
    f("tutorials", tutorials);
    f("enableAfterCompletion", enableAfterCompletion);
    f.message("EnableNextTutorial", [this] { EnableNextTutorial(); });
}

void TutorialManager::start() {
    CheckForTutorial();
    // Runs in both cases, even after CheckForTutorial has switched this object off.
    if (auto* a = ads()) a->ShowBanner();
}

void TutorialManager::CheckForTutorial() {
    // A missing key reads as 0, so a new player gets the tutorial.
    if (engine::prefs::get_int(PrefKeys::TutorialComplete, 0) == 0) {
        StartTutorial();
        return;
    }
    show_all(enableAfterCompletion, true);
    game_object()->set_active(false);
}

void TutorialManager::StartTutorial() {
    if (tutorials.empty()) return;
    engine::log::info("Tutorial Started");
    if (const Tutorial* step = CurrentStep()) show_all(step->objectsToEnableDisable, true);
    FbAnalytics::Send(AnalyticsEvents::TutorialStart);
}

// Null when the index lies outside the list; EnableNextTutorial relies on this check before
// EndStep indexes the list directly.
const Tutorial* TutorialManager::CurrentStep() const {
    if (currentTutorial < 0 || currentTutorial >= static_cast<int>(tutorials.size())) return nullptr;
    return &tutorials[static_cast<std::size_t>(currentTutorial)];
}

void TutorialManager::EnableNextTutorial() {
    // One ending at a time: a second call (a control pressed twice, a trigger met again) would end the
    // same step again, and after the last step send the end twice and load the scene twice.
    if (ending_ || !CurrentStep()) return;
    // Set before the routine starts, because EndStep clears it when it moves on to the next step.
    // After the last step it stays set.
    ending_ = true;
    start_routine(EndStep());
}

engine::Routine TutorialManager::EndStep() {
    // This reference is used again after the waits, so the list must not be resized while a step
    // is ending.
    const Tutorial& ending = tutorials[static_cast<std::size_t>(currentTutorial)];
    if (ending.interactiveButton) ending.interactiveButton->set_interactable(false);
    // The delay is split so that the fader comes up one second before the swap: a stepDelay of 3
    // waits 2 seconds, shows the fader and waits 1 more. A stepDelay of 0.5 skips the first wait
    // but still waits the full second below, and 0 swaps at once.
    if (ending.stepDelay - 1 > 0) co_await engine::wait_realtime(ending.stepDelay - 1);
    show(fader, true);
    FbAnalytics::Send(AnalyticsEvents::TutorialStep(currentTutorial));
    if (ending.stepDelay > 0) co_await engine::wait_realtime(1);
    for (const auto& go : ending.objectsToEnableDisable) {
        show_route(false);
        show(go, false);
    }
    // With three steps, indices 0 and 1 move on here, while index 2 falls through to the end of
    // the tutorial.
    if (currentTutorial + 1 < static_cast<int>(tutorials.size())) {
        ++currentTutorial;
        engine::log::info(std::to_string(currentTutorial) + "Current Tutorial");
        const Tutorial& next = tutorials[static_cast<std::size_t>(currentTutorial)];
        show_all(next.objectsToEnableDisable, true);
        // Cleared once the next step's objects are on, so a call made while they are being
        // switched on is still ignored.
        ending_ = false;
        RouteGuidance* r = route();
        if (next.objectiveGameobject && r) {
            // Needs no null test, since route() found r through this same instance.
            auto* pm = PlayerManager::instance.get().get();
            // Without an animal controller the route keeps the source it had.
            if (pm->animalController) r->source = pm->animalController->transform();
            r->target = next.objectiveGameobject->transform();
            r->TogglePathRendering(true);
        }
        co_return;
    }
    show_route(false);
    // Stored before the load, so that a later CheckForTutorial takes the completed branch.
    engine::prefs::set_int(PrefKeys::TutorialComplete, 1);
    FbAnalytics::Send(AnalyticsEvents::TutorialEnd);
    // Freezes the game behind the loading panel. The waits from here on are in real time, as a
    // scaled one would not end at time scale 0.
    engine::time::set_time_scale(0);
    show(loadingPanel, true);
    if (auto* a = ads()) a->ShowRectBanner();
    co_await engine::wait_realtime(1);
    // Together with the second just waited, the load is requested about 4 seconds after the
    // loading panel appears.
    start_routine(LoadSceneAfterDelay());
}

engine::Routine TutorialManager::LoadSceneAfterDelay() {
    co_await engine::wait_realtime(3);
    engine::scenes::load_async(GlobalStringsContainer::GAMEPLAY);
}

// ---- TutorialHandlingAccordingMode

void TutorialHandlingAccordingMode::describe(engine::Fields& f) {
    f("director", director);
    f("tutorialcutScene", tutorialcutScene);
    f("trafficSystem", trafficSystem);
    f("TutorialObjectMech", TutorialObjectMech);
    f("enableAfterCompletion", enableAfterCompletion);
    f("enableRobotCamera", enableRobotCamera);
    f.message("EnableObjectsInTutorial", [this] { EnableObjectsInTutorial(); });
    f.message("StartTutoiralForMode", [this] { StartTutoiralForMode(); });
}

// Goes to normal play without touching the stored completion.
void TutorialHandlingAccordingMode::start() { SwitchToNormalPlay(false); }

void TutorialHandlingAccordingMode::EnableObjectsAfterCompletion(engine::PlayableDirector&) { SwitchToNormalPlay(true); }

// The object switches itself off last, after the cameras, traffic, health and gameplay interface
// have been set. The player manager, traffic and interface steps are skipped when their object is
// missing.
void TutorialHandlingAccordingMode::SwitchToNormalPlay(bool markComplete) {
    show_all(enableRobotCamera, false);
    show_all(enableAfterCompletion, true);
    if (markComplete) engine::prefs::set_int(PrefKeys::TutorialComplete, 1);
    if (auto* pm = PlayerManager::instance.get().get()) pm->ResetHealth();
    show(trafficSystem, true);
    if (auto* ui = UIManager::instance.get().get()) show(ui->defaulGameplayUi, true);
    game_object()->set_active(false);
}

void TutorialHandlingAccordingMode::EnableObjectsInTutorial() { show_all(enableRobotCamera, true); }

// Lets time run again at normal speed, for example after a stop at time scale 0.
void TutorialHandlingAccordingMode::StartTutoiralForMode() { engine::time::set_time_scale(1); }

// ---- TutorialFader

void TutorialFader::describe(engine::Fields& f) {
    f("graphic", graphic);
    f("alpha", alpha);
    f("duration", duration);
}

void TutorialFader::on_enable() {
    if (!graphic) graphic = get_component<engine::ui::Graphic>();
    engine::ui::Graphic* g = graphic.get();
    if (!g) return;
    // Ends a fade still running on this graphic, so that two do not drive its alpha at once.
    engine::tween::kill(g);
    g->set_alpha(0);
    engine::Ref<engine::GameObject> self(game_object());
    // Two yoyo loops of half the duration take the alpha from 0 up to its peak and back. With a
    // duration of 2 the peak comes after 1 second, which is when EndStep swaps the steps if their
    // delay is above 0.
    engine::tween::fade(g, alpha, duration / 2)
        .set_loops(2, engine::tween::LoopType::Yoyo)
        .set_update(true)
        .on_complete([self] {
            // Switching the object off lets the next showing enable it anew and so start another
            // fade.
            if (self) self->set_active(false);
        });
}

// Hidden halfway, the fade must end here, or its completion could later switch off a newer
// showing.
void TutorialFader::on_disable() {
    if (graphic) engine::tween::kill(graphic.get());
}
