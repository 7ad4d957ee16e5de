/*
 * Switches the garage menu's pages, shows its display models and holds back play until a car and a
 * robot are chosen. Bottom bar messages enter through buttonPressed, which opens a page, opens a
 * link or loads gameplay. Ordinary pages sit in allPanels, while the shop panel belongs to the
 * permanent interface, and its handler returns to the main page through openPanel. The handlers
 * find each other through the static instance set in awake. MainUIHandler writes the two selection
 * keys that the play button checks.
 */
#include "game/ui/MainMenuUIHandler.hpp"

#include "engine/core/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/tween/TweenSet.hpp"
#include "game/core/PrefsMgr.hpp"
#include "game/core/SoundManager.hpp"
#include "game/progress/StatsPanel.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/services/FbAnalytics.hpp"
#include "game/ui/HudPanelHandler.hpp"
#include "game/ui/PermenentUIPanelHandler.hpp"
#include "game/ui/VantaMessagingSystem.hpp"

ENGINE_COMPONENT(MainMenuUIHandler)
ENGINE_COMPONENT(MainMenuPanelHandler)
ENGINE_COMPONENT(ShopPanelHandler)

namespace {

using Gsm = ::GlobalSoundManager;

const engine::settings::Text developer_page_setting(
    "store.developer_page", "https://robocity.example/developer",
    "the developer's page, opened from the main menu's bottom bar");
const engine::settings::Text other_game_page_setting(
    "store.other_game_page", "https://robocity.example/apps/other",
    "another game's page, opened from the main menu's bottom bar");

// With no default label, compilers that check enum switches can point out a new PanelType that has
// no name here. A value outside the enum ends at "unknown".
const char* panel_name(PanelType t) {
    switch (t) {
        case PanelType::mainPanel:
            return "mainPanel";
        case PanelType::garagePanel:
            return "garagePanel";
        case PanelType::robotPanel:
            return "robotPanel";
        case PanelType::shopPanel:
            return "shopPanel";
    }
    return "unknown";
}

PermenentUIPanelHandler* permanent_ui() {
    return PermenentUIPanelHandler::Instance();
}

// Null when either the permanent interface or its hud is missing, so callers test the result
// before using it.
HudPanelHandler* hud() {
    auto* ui = permanent_ui();
    return ui ? ui->hud.get() : nullptr;
}

void set_title(const std::string& title) {
    if (auto* h = hud()) h->changeTitle(title);
}

void hide_back_button() {
    if (auto* h = hud(); h && h->backButton) h->backButton->set_active(false);
}

void activate(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->set_active(on);
}

// Object `index` of the list on, every other one off; -1 leaves all off.
void show_only(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    // The position is cast to int so that -1 matches nothing. An index past the end also turns
    // everything off: with three objects, index 5 leaves none on.
    for (std::size_t i = 0; i < list.size(); ++i) activate(list[i], static_cast<int>(i) == index);
}

// The clip arrives as a pointer to member, so a caller can name a sound without knowing whether a
// sound manager exists. It is applied only once an instance has been found.
void play_global(engine::AudioClipPtr Gsm::*clip) {
    if (auto* gsm = Gsm::Instance()) gsm->playThisEffect(gsm->*clip);
}

void ask_to_choose(const char* text, engine::AudioClipPtr Gsm::*clip) {
    play_global(clip);
    if (auto* messages = VantaMessagingSystem::Instance.get().get())
        messages->showPanel("OnScreenMessageInfo", nullptr, std::string(text), std::string(text), -1,
                            ShowAnimationType::none, nullptr, 0, false);
}

}  // namespace

void MainMenuUIHandler::describe(engine::Fields& f) {
    f("allPanels", allPanels);
    f("currentPanel", currentPanel);
    f("allCars", allCars);
    f("allRobots", allRobots);
    f("allCarsUI", allCarsUI);
    f("allRobotsUI", allRobotsUI);
    f("plate", plate);
    f("carPlate", carPlate);
    f("robotPlate", robotPlate);
    f("mainMenuPanel", mainMenuPanel);
    f("bottomButtonBar", bottomButtonBar);
    f("bottomBarCarTutorial", bottomBarCarTutorial);
    f("bottomBarRobotTutorial", bottomBarRobotTutorial);
    f("carButtonAnim", carButtonAnim);
    f("robotButtonAnim", robotButtonAnim);
    f("selectedRobotKey", selectedRobotKey);
    f("selectedCarKey", selectedCarKey);
    // The bottom bar's buttons, one message per index (a click carries no value).
    f.message("PlayPressed", [this] { buttonPressed(0); });
    f.message("ShopPressed", [this] { buttonPressed(1); });
    f.message("RobotsPressed", [this] { buttonPressed(2); });
    f.message("GaragePressed", [this] { buttonPressed(3); });
    f.message("DeveloperPagePressed", [this] { buttonPressed(4); });
    f.message("OtherGamePressed", [this] { buttonPressed(5); });
    f.message("navigateBack", [this] { navigateBack(); });
}

void MainMenuUIHandler::awake() {
    // The latest handler to wake takes over both the instance and the current navigation target.
    // Resetting the keys means a car and a robot must be chosen again before play starts.
    instance = engine::Ref<MainMenuUIHandler>(this);
    MenuNavigation::current = engine::Ref<engine::Behaviour>(this);
    selectedRobotKey = "-1";
    selectedCarKey = "-1";
}

void MainMenuUIHandler::on_destroy() {
    // Clears the reference only if it still points here, so a handler that has since taken over
    // stays registered.
    if (instance.get().get() == this) instance = engine::Ref<MainMenuUIHandler>();
}

void MainMenuUIHandler::start() {
    openPanel(PanelType::mainPanel);
    play_global(&Gsm::welcome);
    if (auto* gsm = Gsm::Instance()) gsm->playBgSound();
}

void MainMenuUIHandler::openPanel(PanelType panelType) {
    // Runs before currentPanel is overwritten, because the event carries both the page being left
    // and the one being opened. Going from the main page to the garage reports "mainPanel", then
    // "garagePanel".
    VantaAnalyticsManager::reportGeneralEvent("Log Screen", panel_name(currentPanel), panel_name(panelType));
    currentPanel = panelType;
    if (panelType != PanelType::shopPanel) {
        turnOffAllPanelsAndTurnOn(panelType);
        return;
    }
    // Index -1 hides both plates and the stage cars. The pages in allPanels are not switched on
    // this path and keep their state while the shop is open.
    setBikeActive(-1, PanelState::mainMenu);
    if (auto* ui = permanent_ui(); ui && ui->shopPanel) {
        ui->shopPanel->set_active(true);
        if (auto* shop = ui->shopPanel->get_component<ShopPanelHandler>()) shop->panelEnabled();
    }
    set_title("Shop");
}

void MainMenuUIHandler::turnOffAllPanelsAndTurnOn(PanelType panelType) {
    for (std::size_t i = 0; i < allPanels.size(); ++i) {
        // The order of allPanels must match the enum values. For garagePanel (1), entries 0 and 2
        // go off and entry 1 goes on. If the list has no entry at that position, every page goes
        // off and the title stays as it was.
        if (static_cast<int>(i) != static_cast<int>(panelType)) {
            activate(allPanels[i], false);
            continue;
        }
        activate(allPanels[i], true);
        currentPanel = panelType;
        if (panelType == PanelType::garagePanel) {
            set_title("Car Garage");
        } else if (panelType == PanelType::mainPanel) {
            if (mainMenuPanel) mainMenuPanel->panelEnabled();
            set_title("Welcome Officer");
        }
    }
}

void MainMenuUIHandler::navigateBack() {
    // openPanel takes currentPanel as the page being left, so a step back is reported as
    // "mainPanel" to "mainPanel".
    currentPanel = PanelType::mainPanel;
    openPanel(PanelType::mainPanel);
}

void MainMenuUIHandler::buttonPressed(int buttonIndex) {
    switch (buttonIndex) {
        case 0:
            // The car is checked first, so with both choices open only the car prompt appears; the
            // robot prompt follows on a later press.
            if (selectedCarKey == "-1") {
                ask_to_choose("Please Select A Car First", &Gsm::selectACar);
                animateCarButton();
            } else if (selectedRobotKey == "-1") {
                ask_to_choose("Please Select A Robot First", &Gsm::selectARobot);
                animateRobotButton();
            } else {
                // Raised before the load is requested, so the screen is already covered while the
                // scene loads in the background.
                if (auto* ui = permanent_ui()) activate(ui->loadingScreen, true);
                // Scenes load by their exact name: the gameplay scene is "Gameplay".
                engine::scenes::load_async(GlobalStringsContainer::GAMEPLAY);
            }
            break;
        case 1:
            if (auto* menu = instance.get().get()) menu->openPanel(PanelType::shopPanel);
            break;
        case 2:
            openPanel(PanelType::robotPanel);
            break;
        case 3:
            openPanel(PanelType::garagePanel);
            break;
        case 4:
            engine::app::open_url(developer_page_setting.get());
            break;
        case 5:
            engine::app::open_url(other_game_page_setting.get());
            break;
        default:
            break;
    }
}

// The panel state picks the set to change: mainMenu pairs plate with allCars, and car pairs
// carPlate with allCarsUI. For example, index 2 with car shows carPlate and only allCarsUI[2]. A
// negative index hides both plates but clears only the list that belongs to the state. Any other
// state with a valid index changes nothing.
void MainMenuUIHandler::setBikeActive(int bikeIndex, PanelState panelState) {
    if (bikeIndex < 0) {
        activate(plate, false);
        activate(carPlate, false);
        if (panelState == PanelState::mainMenu) show_only(allCars, -1);
        if (panelState == PanelState::car) show_only(allCarsUI, -1);
        return;
    }
    if (panelState == PanelState::car) {
        activate(plate, false);
        activate(carPlate, true);
        show_only(allCarsUI, bikeIndex);
    } else if (panelState == PanelState::mainMenu) {
        activate(plate, true);
        activate(carPlate, false);
        show_only(allCars, bikeIndex);
    }
}

// Unlike setBikeActive, any state other than mainMenu shows the robot plate here, though
// allRobotsUI changes only for robot. The plate is shared with the cars, so a negative index hides
// it for them too.
void MainMenuUIHandler::setRobotActive(int bikeIndex, PanelState panelState) {
    if (bikeIndex < 0) {
        activate(plate, false);
        activate(robotPlate, false);
        if (panelState == PanelState::mainMenu) show_only(allRobots, -1);
        if (panelState == PanelState::robot) show_only(allRobotsUI, -1);
        return;
    }
    if (panelState == PanelState::mainMenu) {
        activate(plate, true);
        activate(robotPlate, false);
        show_only(allRobots, bikeIndex);
    } else {
        activate(plate, false);
        activate(robotPlate, true);
        if (panelState == PanelState::robot) show_only(allRobotsUI, bikeIndex);
    }
}

void MainMenuUIHandler::deActivateAllCars() {
    show_only(allCars, -1);
}
void MainMenuUIHandler::deActivateAllRobots() {
    show_only(allRobots, -1);
}

void MainMenuUIHandler::animateCarButton() {
    // The hint object is only ever switched on here; each refused press of play starts the
    // animation over.
    activate(bottomBarCarTutorial, true);
    if (carButtonAnim) carButtonAnim->restart_all();
}

void MainMenuUIHandler::animateRobotButton() {
    activate(bottomBarRobotTutorial, true);
    if (robotButtonAnim) robotButtonAnim->restart_all();
}

// ---- the main page

void MainMenuPanelHandler::describe(engine::Fields& f) {
    f("mainMenuVideoButtons", mainMenuVideoButtons);
    f.message("achievementsButtonPressed", [this] { achievementsButtonPressed(); });
    f.message("snapButtonPressed", [this] { snapButtonPressed(); });
}

// Called each time the main page is opened through openPanel. It brings back the bottom bar, the
// stats panel and every video button, including one that achievementsButtonPressed has hidden.
void MainMenuPanelHandler::panelEnabled() {
    for (auto& b : mainMenuVideoButtons) activate(b, true);
    if (auto* menu = MainMenuUIHandler::instance.get().get()) activate(menu->bottomButtonBar, true);
    if (auto* ui = permanent_ui(); ui && ui->carStatsPanel)
        ui->carStatsPanel->game_object()->set_active(true);
    hide_back_button();
}

void MainMenuPanelHandler::achievementsButtonPressed() {
    // The size test guards index 1, as the list may hold fewer than two buttons.
    if (mainMenuVideoButtons.size() > 1) activate(mainMenuVideoButtons[1], false);
}

// ---- the shop's controls

void ShopPanelHandler::describe(engine::Fields& f) {
    f.message("noThanksButtonPressed", [this] { noThanksButtonPressed(); });
    f.message("doneButtonPressed", [this] { doneButtonPressed(); });
    f.message("doubleOrNothingButtonPressed", [this] { doubleOrNothingButtonPressed(); });
}

void ShopPanelHandler::on_enable() {
    VantaAnalyticsManager::reportGeneralEvent("MainMenu", "Shop", std::string("Opened"));
}

void ShopPanelHandler::panelEnabled() {
    hide_back_button();
}

void ShopPanelHandler::noThanksButtonPressed() {
    // The shop has to be closed here, because opening the main page only switches the panels in
    // allPanels. The ad is requested last, after the main page has been opened.
    if (auto* ui = permanent_ui()) activate(ui->shopPanel, false);
    if (auto* menu = MainMenuUIHandler::instance.get().get()) menu->openPanel(PanelType::mainPanel);
    if (auto* ads = AdsManagerWrapper::Instance.get().get()) ads->ShowInterstitial(false);
}

void ShopPanelHandler::doneButtonPressed() {
    noThanksButtonPressed();
}
