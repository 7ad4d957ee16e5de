/*
 * Moves the player between the main menu, the level list and the character check. Most button
 * handlers set menuState and call switchScreen, which makes the panels match it. Lock images
 * follow the highest unlocked level held by the global game manager and are refreshed after a
 * rewarded ad. Carousel choices arrive through carSelected and robotSelected, which store the key
 * in MainMenuUIHandler and start a routine that returns to that menu's main page.
 */
#include "game/ui/MainUIHandler.hpp"

#include "engine/core/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/Audio.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/PrefsMgr.hpp"
#include "game/progress/TimerForUnlocking.hpp"
#include "game/progress/VantaSelectorManager.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/FbAnalytics.hpp"
#include "game/ui/MainMenuUIHandler.hpp"

ENGINE_COMPONENT(UILevelSelectThumb)
ENGINE_COMPONENT(MainUIHandler)

namespace {

void activate(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->set_active(on);
}

bool shown(const engine::Ref<engine::GameObject>& obj) {
    return obj && obj->active_self();
}

AdsManagerWrapper* ads() {
    return AdsManagerWrapper::Instance.get().get();
}

void show_interstitial() {
    if (auto* a = ads()) a->ShowInterstitial(false);
}

// Thumbs and their lock images may each be unset, so a partly filled list can be passed through
// here.
void show_lock(const engine::Ref<UILevelSelectThumb>& thumb, bool on) {
    if (thumb && thumb->lockImage) thumb->lockImage->game_object()->set_active(on);
}

}  // namespace

void UILevelSelectThumb::describe(engine::Fields& f) {
    f("selectedImage", selectedImage);
    f("lockImage", lockImage);
}

void MainUIHandler::describe(engine::Fields& f) {
    f("menuState", menuState);
    f("selectorManager", selectorManager);
    f("mainMenuPanel", mainMenuPanel);
    f("loading", loading);
    f("exitPanel", exitPanel);
    f("allThumbs", allThumbs);
    f("currentlySelectedThumb", currentlySelectedThumb);
    f("scrollRect", scrollRect);
    f("scrollOffset", scrollOffset);
    f("characterSelectPanel", characterSelectPanel);
    f("characterGuns", characterGuns);
    f("rewardeVideoPanel", rewardeVideoPanel);
    f("BonusPanel", BonusPanel);
    f("TimerCompletedPanel", TimerCompletedPanel);
    f("levelSelectPanel", levelSelectPanel);
    f.message("showMainMenuPanel", [this] { showMainMenuPanel(); });
    f.message("cspBackButtonPressed", [this] { cspBackButtonPressed(); });
    f.message("mmpPlayButtonPressed", [this] { mmpPlayButtonPressed(); });
    f.message("cspShowLevelSelectPanel", [this] { cspShowLevelSelectPanel(); });
    f.message("lspShowLevelSelectPanel", [this] { lspShowLevelSelectPanel(); });
    f.message("lspOpenLevelSelectPanel", [this] { lspOpenLevelSelectPanel(); });
    f.message("lspNextButtonPressed", [this] { lspNextButtonPressed(); });
    // A message carries no arguments, so placeholders are passed; cspNextButtonPressed ignores
    // both parameters.
    f.message("cspNextButtonPressed", [this] { cspNextButtonPressed(0, {}); });
    f.message("lspNextLevelScrollPressed", [this] { lspNextLevelScrollPressed(); });
    f.message("lspPreviousLevelScrollPressed", [this] { lspPreviousLevelScrollPressed(); });
    f.message("lspUnlockWithVideoPressed", [this] { lspUnlockWithVideoPressed(); });
    f.message("Exit", [this] { Exit(); });
    f.message("OnYesExit", [this] { OnYesExit(); });
    f.message("RaceMode", [this] { RaceMode(); });
    f.message("OnOkDisable", [this] { OnOkDisable(); });
    f.message("PlaySpaceMode", [this] { PlaySpaceMode(); });
    f.message("mmpRateUsPressed", [this] { mmpRateUsPressed(); });
    f.message("mmpMoreGamesPressed", [this] { mmpMoreGamesPressed(); });
}

void MainUIHandler::awake() {
    // The first handler to wake keeps the instance, and a later one does not replace it while the
    // first is alive.
    if (!instance.get()) instance = engine::Ref<MainUIHandler>(this);
    // The carousels on the stage start first and grant a pending bonus (writing 2) as they do, so
    // whether one was pending is read before anything starts.
    bonusPending_ = engine::prefs::get_int(PrefKeys::Bonus, 0) == 1;
}

void MainUIHandler::on_destroy() {
    if (instance.get().get() == this) instance = engine::Ref<MainUIHandler>();
}

void MainUIHandler::on_enable() {
    // A non-zero token means already subscribed. Subscribing again would show the timer panel
    // twice per event and lose the token needed to remove the first subscription.
    if (timerToken_) return;
    timerToken_ =
        TimerForUnlocking::ShowTimerCompleteEvent.subscribe([self = engine::Ref<MainUIHandler>(this)] {
            if (self) self->ShowTimerPanel();
        });
}

void MainUIHandler::on_disable() {
    TimerForUnlocking::ShowTimerCompleteEvent.unsubscribe(timerToken_);
    // Back to zero so that the next on_enable subscribes again.
    timerToken_ = 0;
}

void MainUIHandler::start() {
    engine::prefs::set_int(PrefKeys::SurvivalLocked, 1);
    if (auto* a = ads()) {
        a->HideRectBanner();
        a->ShowBanner();
    }
    // Written on every start, so a level selected earlier does not carry over into this menu.
    engine::prefs::set_int(PrefKeys::CurrentSelectedLevel, 1);
    menuState = MainUIState::MainMenu;
    switchScreen();
    // Time scale and master volume reach beyond this menu, so a pause or mute set earlier would
    // otherwise last into it.
    engine::time::set_time_scale(1);
    engine::audio::set_master_volume(1);
    if (bonusPending_) activate(BonusPanel, true);
}

// Each panel is set from a comparison with menuState, so at most one of the three screens is on,
// and Misc turns them all off. The character guns follow the character panel. Calling this again
// without a state change repeats the side effects, such as the character selection event.
void MainUIHandler::switchScreen() {
    const bool main = menuState == MainUIState::MainMenu;
    const bool character = menuState == MainUIState::CharacterSelect;
    activate(mainMenuPanel, main);
    activate(characterSelectPanel, character);
    activate(characterGuns, character);
    activate(levelSelectPanel, menuState == MainUIState::LevelSelect);
    if (menuState == MainUIState::LevelSelect) {
        setupLevelLockUnlockStatus();
        // Entering the level list always returns the selection to level 1, the value
        // lspNextButtonPressed hands on.
        currentlySelectedThumb = 1;
    } else if (character) {
        // The check shows the chosen car and robot on the stage, whatever the carousels were left at.
        for (auto& carousel : selectorManager)
            if (carousel) carousel->ShowChosen();
        FbAnalytics::Send(AnalyticsEvents::CharacterSelection);
    }
}

void MainUIHandler::showMainMenuPanel() {
    menuState = MainUIState::MainMenu;
    switchScreen();
}

void MainUIHandler::cspBackButtonPressed() {
    showMainMenuPanel();
}

void MainUIHandler::mmpPlayButtonPressed() {
    menuState = MainUIState::CharacterSelect;
    switchScreen();
    show_interstitial();
}

void MainUIHandler::cspShowLevelSelectPanel() {
    menuState = MainUIState::CharacterSelect;
    switchScreen();
}

void MainUIHandler::lspShowLevelSelectPanel() {
    menuState = MainUIState::LevelSelect;
    switchScreen();
}

void MainUIHandler::lspOpenLevelSelectPanel() {
    // Refreshes the locks and the selection only. Unlike lspShowLevelSelectPanel, it leaves
    // menuState and the panels alone.
    setupLevelLockUnlockStatus();
    currentlySelectedThumb = 1;
}

void MainUIHandler::lspNextButtonPressed() {
    // The selection counts from 1 like the level numbers, so it is stored without an offset,
    // although level 1 sits at index 0 in allThumbs. The character check comes next, and its next
    // button loads gameplay.
    VantaGlobalGameManager::Instance()->currentLevel = currentlySelectedThumb;
    menuState = MainUIState::CharacterSelect;
    switchScreen();
}

void MainUIHandler::cspNextButtonPressed(int, const std::string&) {
    engine::scenes::load_async(GlobalStringsContainer::GAMEPLAY);
}

void MainUIHandler::lspNextLevelScrollPressed() {
    engine::ui::Scrollbar* bar = scrollRect ? scrollRect->horizontal_scrollbar() : nullptr;
    if (bar && bar->value() < 1) bar->set_value(bar->value() + scrollOffset);
}

void MainUIHandler::lspPreviousLevelScrollPressed() {
    engine::ui::Scrollbar* bar = scrollRect ? scrollRect->horizontal_scrollbar() : nullptr;
    // Stepping back only from scrollOffset upwards keeps the value from going below zero. With an
    // offset of 0.1, 0.25 goes to 0.15 and then 0.05, where it stays.
    if (bar && bar->value() >= scrollOffset) bar->set_value(bar->value() - scrollOffset);
}

void MainUIHandler::setupLevelLockUnlockStatus() {
    // Everything is locked first, then the leading thumbs are opened. With a highest level of 3
    // and ten thumbs, indices 0 to 2 lose their lock. The size test covers a highest level beyond
    // the list, and a value of 0 leaves them all locked.
    setAllLockSprites();
    const int highest = VantaGlobalGameManager::Instance()->getHighestUnlockedLevel();
    for (int i = 0; i < highest && i < static_cast<int>(allThumbs.size()); ++i)
        show_lock(allThumbs[i], false);
}

void MainUIHandler::setAllLockSprites() {
    for (auto& thumb : allThumbs) show_lock(thumb, true);
}

// The advert unlocks the first level that was locked when it was asked for, once its reward comes.
void MainUIHandler::lspUnlockWithVideoPressed() {
    AdsManagerWrapper* a = ads();
    // With no ads wrapper or no video ready, the press has no effect.
    if (!a || !a->IsRewardedVideoAvailable()) return;
    const int highest = VantaGlobalGameManager::Instance()->getHighestUnlockedLevel();
    a->ShowRewardedVideo(
        [self = engine::Ref<MainUIHandler>(this), highest] {
            // The level noted at the press is compared with the current one: if it was 3 and is
            // now 5, nothing is forced, so progress made in between is not set back. This step
            // does not depend on the menu; only the refresh of the thumbs needs it to still exist.
            auto* progress = VantaGlobalGameManager::Instance();
            if (progress->getHighestUnlockedLevel() <= highest) progress->forceSetHighestLevel(highest);
            if (self) self->setupLevelLockUnlockStatus();
        },
        [] {});
}

void MainUIHandler::Exit() {
    if (!exitPanel) return;
    // The ad is requested only when the panel is about to open. The test has to come before the
    // toggle, which reverses the flag it reads.
    if (!exitPanel->active_self()) show_interstitial();
    exitPanel->set_active(!exitPanel->active_self());
}

void MainUIHandler::OnYesExit() {
    engine::app::quit();
}

void MainUIHandler::OnOkDisable() {
    if (shown(rewardeVideoPanel)) rewardeVideoPanel->set_active(false);
}

void MainUIHandler::ShowTimerPanel() {
    activate(TimerCompletedPanel, true);
    const auto* timer = TimerForUnlocking::instance.get().get();
    // Without a timer instance the event reports 0, and the panel is shown all the same.
    FbAnalytics::Send(AnalyticsEvents::UnlockTimerDone(timer ? timer->totalUnlockedTimers : 0));
}

void MainUIHandler::PlaySpaceMode() {
    activate(loading, true);
    engine::scenes::load_async("SpaceCombat");
}

void MainUIHandler::mmpRateUsPressed() {
    engine::app::open_url(GlobalStringsContainer::RATEUS());
}

void MainUIHandler::mmpMoreGamesPressed() {
    engine::app::open_url(GlobalStringsContainer::MOREAPPS());
}

// The name is taken by value because the routine suspends for a frame before using it. A reference
// could outlive the caller's string.
engine::Routine MainUIHandler::CallAnalyticsEvent(std::string EventName) {
    co_await engine::next_frame();
    FbAnalytics::Send(EventName);
}

void MainUIHandler::showRewardedVideoNotice() {
    activate(rewardeVideoPanel, true);
}

void MainUIHandler::carSelected(const std::string& carKey) {
    // Replaces the "-1" that makes the menu refuse to start play. The routine runs even when no
    // such menu exists, so the carousels are switched on either way.
    if (auto* menu = MainMenuUIHandler::instance.get().get()) menu->selectedCarKey = carKey;
    start_routine(backToStage());
}

void MainUIHandler::robotSelected(const std::string& robotKey) {
    if (auto* menu = MainMenuUIHandler::instance.get().get()) menu->selectedRobotKey = robotKey;
    start_routine(backToStage());
}

// The carousel switches itself and its controls off once a choice is made; a frame later the main
// page comes back and the carousels stand on the stage again, the chosen item in front.
engine::Routine MainUIHandler::backToStage() {
    co_await engine::next_frame();
    for (auto& carousel : selectorManager)
        if (carousel) carousel->game_object()->set_active(true);
    if (auto* menu = MainMenuUIHandler::instance.get().get()) menu->navigateBack();
}
