/*
 * Runs a menu of panels by hiding them all and then showing the requested one. The messages
 * registered in describe reach the Enable methods, and start takes the same path to the main menu
 * panel. The main menu, animal and mode pages each send an analytics event, while the privacy
 * policy page sends none.
 */
#include "game/ui/MainMenuHandler.hpp"

#include "engine/core/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "game/core/PrefsMgr.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/FbAnalytics.hpp"

ENGINE_COMPONENT(MainMenuHandler)

namespace {

void show(const engine::Ref<engine::GameObject>& panel) {
    if (panel) panel->set_active(true);
}

}  // namespace

void MainMenuHandler::describe(engine::Fields& f) {
    f("mainMenuPanel", mainMenuPanel);
    f("animalSelection", animalSelection);
    f("modeSelection", modeSelection);
    f("PrivacyPolicyPanel", PrivacyPolicyPanel);
    f.message("EnableMMPanel", [this] { EnableMMPanel(); });
    f.message("EnableAnimalSelectionPanel", [this] { EnableAnimalSelectionPanel(); });
    f.message("EnableModeSelectionPanel", [this] { EnableModeSelectionPanel(); });
    f.message("EnablePrivacyPolicy", [this] { EnablePrivacyPolicy(); });
    f.message("OpenMoreGames", [this] { OpenMoreGames(); });
    f.message("OpenRateUs", [this] { OpenRateUs(); });
    f.message("ExitGame", [this] { ExitGame(); });
}

void MainMenuHandler::start() {
    EnableMMPanel();
}

void MainMenuHandler::disableAllPanels() {
    // This list must name every panel. One left out would stay visible next to the page shown
    // after it.
    for (auto* panel : {&mainMenuPanel, &animalSelection, &modeSelection, &PrivacyPolicyPanel})
        if (*panel) (*panel)->set_active(false);
}

void MainMenuHandler::EnableMMPanel() {
    disableAllPanels();
    show(mainMenuPanel);
    FbAnalytics::Send(AnalyticsEvents::MainMenu);
}

void MainMenuHandler::EnableAnimalSelectionPanel() {
    disableAllPanels();
    show(animalSelection);
    // The ads wrapper may be absent, in which case only the ad is skipped. The panel has already
    // been switched by this point.
    if (auto* ads = AdsManagerWrapper::Instance.get().get()) ads->ShowInterstitial(false);
    FbAnalytics::Send(AnalyticsEvents::AnimalSelection);
}

void MainMenuHandler::EnableModeSelectionPanel() {
    disableAllPanels();
    show(modeSelection);
    FbAnalytics::Send(AnalyticsEvents::ModeSelection);
}

void MainMenuHandler::EnablePrivacyPolicy() {
    disableAllPanels();
    show(PrivacyPolicyPanel);
}

void MainMenuHandler::OpenMoreGames() {
    engine::app::open_url(GlobalStringsContainer::MOREAPPS());
}

void MainMenuHandler::OpenRateUs() {
    engine::app::open_url(GlobalStringsContainer::RATEUS());
}

void MainMenuHandler::ExitGame() {
    // Sent ahead of quit, so the event is handed over before the application is asked to close.
    FbAnalytics::Send(AnalyticsEvents::Exiting);
    engine::app::quit();
}
