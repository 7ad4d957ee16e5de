/*
 * Turns clicks on the mode selection screen, and three shortcut messages, into page changes or a
 * load of the gameplay scene. awake gives the listed buttons a listener carrying their type, and
 * ModeButtonClicked picks the action from that type. Choosing a mode changes the selected images;
 * the scene that gets loaded is the same for all modes.
 */
#include "game/ui/ModeSelection.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/PrefsMgr.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/FbAnalytics.hpp"

ENGINE_COMPONENT(ModeButton)
ENGINE_COMPONENT(ModeSelection)
ENGINE_COMPONENT(ModeSwitchPanel)

namespace {

// Takes an empty reference without complaint, so a scene may leave these slots unset.
void activate(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->set_active(on);
}

void load_level_play() {
    engine::scenes::load_async(GlobalStringsContainer::GAMEPLAY);
}

bool marks_a_mode(ModeBtnType t) {
    return t == ModeBtnType::CAREER || t == ModeBtnType::SURVIVAL || t == ModeBtnType::MISSION ||
           t == ModeBtnType::MINIGAME;
}

}  // namespace

void ModeButton::describe(engine::Fields& f) {
    f("selectedStateImage", selectedStateImage);
    f("modeType", modeType);
}

void ModeSelection::describe(engine::Fields& f) {
    f("previousScreen", previousScreen);
    f("nextScreen", nextScreen);
    f("loadingScreen", loadingScreen);
    f("raceLevelScreen", raceLevelScreen);
    f("modeButtons", modeButtons);
    f("unlockModeText", unlockModeText);
    f("UnlockModePanel", UnlockModePanel);
    f("modeLocks", modeLocks);
    f("modesClickable", modesClickable);
    f.message("ModeSelectedPressed", [this] { ModeSelectedPressed(); });
}

// The buttons get their listeners once, when the screen is first woken.
void ModeSelection::awake() {
    InitializeModeSelection();
}

void ModeSelection::on_enable() {
    FbAnalytics::Send(AnalyticsEvents::ModeMenu);
}

// Entries that are empty or carry no Button are skipped. A second call would add a second listener
// to the same buttons, and one NEXT click would then run ModeSelectedPressed twice.
void ModeSelection::InitializeModeSelection() {
    for (auto& mode : modeButtons) {
        if (!mode) continue;
        auto* button = mode->get_component<engine::ui::Button>();
        if (!button) continue;
        const ModeBtnType type = mode->modeType;
        // The type is copied when the listener is added, so changing modeType later does not
        // change what the click does. self is tested first in case the button outlives this
        // screen.
        button->on_click.add_listener([self = engine::Ref<ModeSelection>(this), type] {
            if (self) self->ModeButtonClicked(type, false);
        });
    }
}

// With two buttons of the same type the first in the list wins; null when there is none.
ModeButton* ModeSelection::GetModeButtonByType(ModeBtnType btnType) const {
    for (const auto& mode : modeButtons)
        if (mode && mode->modeType == btnType) return mode.get();
    return nullptr;
}

void ModeSelection::ModeButtonClicked(ModeBtnType modeBtnType, bool) {
    switch (modeBtnType) {
        case ModeBtnType::NEXT:
            ModeSelectedPressed();
            return;
        case ModeBtnType::BACK:
            activate(previousScreen, true);
            game_object()->set_active(false);
            return;
        case ModeBtnType::SURVIVALLOCKED:
            activate(UnlockModePanel, true);
            return;
        case ModeBtnType::BUYSURVIVAL:
        case ModeBtnType::DONTBUY:
            activate(UnlockModePanel, false);
            return;
        case ModeBtnType::CAREER:
        case ModeBtnType::SURVIVAL:
        case ModeBtnType::MISSION:
        case ModeBtnType::MINIGAME:
            // A click on SURVIVAL turns on the images of SURVIVAL buttons and turns off those of
            // CAREER, MISSION and MINIGAME. Controls such as NEXT and BACK are passed over, so
            // their images stay as they are.
            for (auto& mode : modeButtons)
                if (mode && marks_a_mode(mode->modeType) && mode->selectedStateImage)
                    mode->selectedStateImage->set_active(mode->modeType == modeBtnType);
            return;
    }
}

// Reached by the NEXT button and by the message of the same name. The loading screen goes up
// before the load is requested, so that it covers the wait.
void ModeSelection::ModeSelectedPressed() {
    if (auto* ads = AdsManagerWrapper::Instance.get().get()) ads->ShowInterstitial(false);
    activate(loadingScreen, true);
    load_level_play();
}

void ModeSwitchPanel::describe(engine::Fields& f) {
    f("GoToSurvivalBtn", GoToSurvivalBtn);
    f("GoToMechBtn", GoToMechBtn);
    f("GoToCampaignBtn", GoToCampaignBtn);
    f.message("GotoMechMode", [this] { GotoMechMode(); });
    f.message("GotoSurvivalMode", [this] { GotoSurvivalMode(); });
    f.message("GotoCampaignMode", [this] { GotoCampaignMode(); });
}

void ModeSwitchPanel::GotoMechMode() {
    load_level_play();
    FbAnalytics::Send(AnalyticsEvents::MechModeChosen);
}

void ModeSwitchPanel::GotoSurvivalMode() {
    load_level_play();
    FbAnalytics::Send(AnalyticsEvents::SurvivalModeChosen);
}

// Unlike the other two shortcuts, this one sends no analytics event.
void ModeSwitchPanel::GotoCampaignMode() {
    load_level_play();
}
