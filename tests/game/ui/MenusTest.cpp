// The main menu and the selection screens as the MainMenu scene wires them, over the start scene's
// services (messages, permanent interface, adverts, analytics).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/media/Audio.hpp"
#include "engine/media/Camera.hpp"
#include "engine/sdk/Ads.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/tween/TweenSet.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/SoundManager.hpp"
#include "game/progress/TimerForUnlocking.hpp"
#include "game/progress/VantaItem.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/ui/LevelSelectionScript.hpp"
#include "game/ui/MainMenuHandler.hpp"
#include "game/ui/MainMenuManager.hpp"
#include "game/ui/MainMenuUIHandler.hpp"
#include "game/ui/MainUIHandler.hpp"
#include "game/ui/ModeSelection.hpp"
#include "game/ui/TimeScript.hpp"
#include "game/ui/TutorialManager.hpp"
#include "game/ui/UserConsentManager.hpp"
#include "game/ui/VANTAUIPanel.hpp"

using engine::GameObject;
using engine::testing::Sim;

namespace {

// The start scene's services with the terms answered, then the main menu.
struct Menu {
    Sim sim;
    MainMenuUIHandler* garage = nullptr;
    MainUIHandler* path = nullptr;

    // With instant_adverts, adverts load and show at once, the SDK's thread settled before every frame.
    explicit Menu(bool instant_adverts = false, bool rewards = true) {
        if (instant_adverts) {
            engine::ads::Config config;
            config.init_delay = 0;
            config.defaults.load_delay = 0;
            config.defaults.show_seconds = 0;
            config.defaults.reward = rewards;
            engine::ads::configure(config);
            sim.before_each_frame([] { engine::ads::testing::wait_until_idle(); });
        }
        EXPECT_TRUE(sim.runtime().scenes().load_now("Start"));
        sim.step();
        if (auto* consent = engine::find_object_of_type<UserConsentManager>()) consent->OnClickYes();
        sim.step();
        engine::prefs::set_int("PlayedIntro", 1);  // a returning player's menu, without the intro
        EXPECT_TRUE(sim.runtime().scenes().load_now("MainMenu"));
        sim.run_for(0.2);
        garage = MainMenuUIHandler::instance.get().get();
        path = MainUIHandler::instance.get().get();
        EXPECT_TRUE(garage && path);
    }

    static GameObject* at(const std::string& path) {
        auto slash = path.find('/');
        GameObject* root = GameObject::find(path.substr(0, slash));
        engine::Transform* t = root ? root->transform()->find(path.substr(slash + 1)) : nullptr;
        return t ? t->game_object() : nullptr;
    }
    static bool shown(const std::string& path) {
        GameObject* o = at(path);
        return o && o->active_in_hierarchy();
    }
    static std::string message_heading() {
        GameObject* panel = GameObject::find("OnScreenMessageInfo");
        if (!panel) return {};
        return panel->transform()->find("heading")->game_object()->get_component<engine::ui::Text>()->text();
    }
};

}  // namespace

// Play without a car asks for one and stays up until answered: a second press asks again, the
// message stays (no turn-off time) and no scene is loaded.
TEST(MainMenuPlay, PressedTwiceWithoutACarAsksForOneAndTheMessageStays) {
    Menu m;
    m.path->cspShowLevelSelectPanel();  // the car and robot check, where the start button is
    m.garage->buttonPressed(0);
    m.sim.run_for(1.0);
    EXPECT_EQ(Menu::message_heading(), "Please Select A Car First");
    auto* notice = GameObject::find("OnScreenMessageInfo")->get_component<VANTAUIPanel>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->messageState, VANTAMessageState::showing);
    m.garage->buttonPressed(0);
    m.sim.step();
    EXPECT_EQ(notice->messageState, VANTAMessageState::animatingIn) << "the second request shows it again";
    ASSERT_TRUE(m.garage->carButtonAnim);
    EXPECT_TRUE(m.garage->carButtonAnim->tween("attention").is_playing()) << "the car button draws attention";
    m.sim.run_for(10.0);
    EXPECT_EQ(Menu::message_heading(), "Please Select A Car First");
    EXPECT_TRUE(m.garage->bottomBarCarTutorial->active_in_hierarchy()) << "the pointer to the car button";
    EXPECT_EQ(engine::scenes::active()->name(), "MainMenu");

    // With a car but no robot it asks for the robot; with both it loads "Gameplay" by its exact name.
    Menu::at("OnScreenMessageInfo/OK")->get_component<engine::ui::Button>()->click();
    m.sim.run_for(1.0);
    m.garage->selectedCarKey = "garageCar0";
    m.garage->buttonPressed(0);
    m.sim.run_for(1.0);
    EXPECT_EQ(Menu::message_heading(), "Please Select A Robot First");
    m.garage->selectedRobotKey = "garageRobot0";
    m.garage->buttonPressed(0);
    m.sim.run_until([] { return engine::scenes::active()->name() == "Gameplay"; }, 5.0);
    EXPECT_EQ(engine::scenes::active()->name(), "Gameplay");
}

// The back key opens the exit panel; with the panel up it does nothing more, and Stay closes it.
TEST(MainMenuExit, TheBackKeyWithTheExitPanelShownDoesNothing) {
    Menu m;
    auto* manager = engine::find_object_of_type<MainMenuManager>();
    ASSERT_TRUE(manager && manager->exitPanel);
    for (int press = 0; press < 2; ++press) {
        engine::input::feed_key(engine::input::Key::Escape, true);
        m.sim.step();
        engine::input::feed_key(engine::input::Key::Escape, false);
        m.sim.step();
        EXPECT_TRUE(manager->exitPanel->active_self()) << "press " << press;
    }
    manager->Stay();
    EXPECT_FALSE(manager->exitPanel->active_self());
}

// The shop is the permanent interface's: opening it leaves the menu's pages as they were, hides the
// display cars and names the page "Shop".
TEST(MainMenuPanels, OpeningTheShopLeavesThePagesAsTheyWereAndHidesTheDisplayCars) {
    Menu m;
    auto car = engine::Ref<GameObject>(m.sim.object("DisplayCar"));
    m.garage->allCars = {car};
    std::vector<bool> before;
    for (auto& p : m.garage->allPanels) before.push_back(p->active_self());
    m.garage->openPanel(PanelType::shopPanel);
    std::vector<bool> after;
    for (auto& p : m.garage->allPanels) after.push_back(p->active_self());
    EXPECT_EQ(before, after);
    EXPECT_FALSE(car->active_self());
    EXPECT_EQ(m.garage->currentPanel, PanelType::shopPanel);
    EXPECT_TRUE(Menu::shown("PermanentUI/Canvas/ShopPanel"));
    EXPECT_EQ(
        Menu::at("PermanentUI/Canvas/Hud/HudPanel/WindowTitle")->get_component<engine::ui::Text>()->text(),
        "Shop");
}

// Back from the main page shows it again: its set-up runs again (the bottom bar comes back).
TEST(MainMenuPanels, NavigatingBackFromTheMainPageRunsItsSetUpAgain) {
    Menu m;
    ASSERT_EQ(m.garage->currentPanel, PanelType::mainPanel);
    m.garage->bottomButtonBar->set_active(false);
    m.garage->navigateBack();
    EXPECT_TRUE(m.garage->bottomButtonBar->active_self());
    EXPECT_TRUE(m.garage->allPanels[0]->active_self());
    EXPECT_FALSE(m.garage->allPanels[1]->active_self());
    EXPECT_EQ(
        Menu::at("PermanentUI/Canvas/Hud/HudPanel/WindowTitle")->get_component<engine::ui::Text>()->text(),
        "Welcome Officer");
}

// With the highest level 1 only the first thumb is open; without thumbs nothing happens.
TEST(LevelSelection, ThumbsOpenUpToTheHighestLevel) {
    Menu m;
    ASSERT_EQ(m.path->allThumbs.size(), 8u);
    auto locked = [&] {
        std::vector<bool> out;
        for (auto& t : m.path->allThumbs) out.push_back(t->lockImage->game_object()->active_self());
        return out;
    };
    VantaGlobalGameManager::Instance()->forceSetHighestLevel(0);
    m.path->lspShowLevelSelectPanel();
    EXPECT_EQ(locked(), (std::vector<bool>{false, true, true, true, true, true, true, true}));
    VantaGlobalGameManager::Instance()->forceSetHighestLevel(2);
    m.path->setupLevelLockUnlockStatus();
    EXPECT_EQ(locked(), (std::vector<bool>{false, false, false, true, true, true, true, true}));
    m.path->allThumbs.clear();
    m.path->setupLevelLockUnlockStatus();
    m.path->setAllLockSprites();
}

// The scroll controls step the level list's scrollbar by the offset, within the view's range.
TEST(LevelSelection, ScrollControlsStepByTheOffsetWithinTheList) {
    Menu m;
    m.path->lspShowLevelSelectPanel();
    m.sim.step();
    engine::ui::Scrollbar* bar = m.path->scrollRect->horizontal_scrollbar();
    ASSERT_TRUE(bar);
    struct Case {
        float at;
        bool next;
        float expected;
    };
    for (const Case& c : {Case{0.05f, false, 0.05f}, Case{0.1f, false, 0.0f}, Case{0.95f, true, 1.0f},
                          Case{1.0f, true, 1.0f}, Case{0.5f, true, 0.6f}}) {
        bar->set_value(c.at);
        if (c.next)
            m.path->lspNextLevelScrollPressed();
        else
            m.path->lspPreviousLevelScrollPressed();
        EXPECT_NEAR(bar->value(), c.expected, 1e-5) << c.at << (c.next ? " next" : " previous");
        EXPECT_NEAR(m.path->scrollRect->horizontal_normalized_position(), c.expected, 1e-5);
    }
}

// The level chosen goes to the older level service and the car and robot check comes up.
TEST(LevelSelection, NextRecordsTheThumbAndOpensTheCharacterCheck) {
    Menu m;
    m.path->lspShowLevelSelectPanel();
    EXPECT_TRUE(Menu::shown("MenuCanvas/levelSelectPanel"));
    EXPECT_FALSE(Menu::shown("MenuCanvas/Pages"));
    m.path->lspNextButtonPressed();
    EXPECT_EQ(VantaGlobalGameManager::Instance()->currentLevel, 1);
    EXPECT_FALSE(Menu::shown("MenuCanvas/levelSelectPanel"));
    EXPECT_TRUE(Menu::shown("MenuCanvas/characterSelectPanel"));
    m.path->cspBackButtonPressed();
    EXPECT_TRUE(Menu::shown("MenuCanvas/Pages"));
}

// Each finished unlock timer shows the panel and reports how many have finished so far.
TEST(MainUITimers, EachFinishedTimerReportsTheCountSoFar) {
    Menu m;
    GameObject* panel = m.sim.object("TimerCompleted");
    panel->set_active(false);
    m.path->TimerCompletedPanel = engine::Ref<GameObject>(panel);
    auto* timer = TimerForUnlocking::instance.get().get();
    ASSERT_TRUE(timer);
    for (int n = 1; n <= 3; ++n) {
        timer->totalUnlockedTimers = n;
        TimerForUnlocking::ShowTimerCompleteEvent.raise();
    }
    EXPECT_TRUE(panel->active_self());
    auto names = engine::analytics::names();
    for (const char* e : {"TMR_C_1", "TMR_C_2", "TMR_C_3"})
        EXPECT_EQ(std::count(names.begin(), names.end(), e), 1) << e;
}

// The mode screen marks the chosen mode, the locked one opens its notice and back returns.
TEST(ModeSelectionScreen, ModeClicksMarkTheModeAndBackReturns) {
    Menu m;
    auto* modes = engine::find_object_of_type<ModeSelection>(true);
    ASSERT_TRUE(modes);
    modes->game_object()->set_active(true);
    modes->ModeButtonClicked(ModeBtnType::MISSION, false);
    EXPECT_FALSE(modes->GetModeButtonByType(ModeBtnType::CAREER)->selectedStateImage->active_self());
    EXPECT_TRUE(modes->GetModeButtonByType(ModeBtnType::MISSION)->selectedStateImage->active_self());
    modes->ModeButtonClicked(ModeBtnType::SURVIVALLOCKED, false);
    EXPECT_TRUE(modes->UnlockModePanel->active_self());
    modes->ModeButtonClicked(ModeBtnType::DONTBUY, false);
    EXPECT_FALSE(modes->UnlockModePanel->active_self());
    modes->ModeButtonClicked(static_cast<ModeBtnType>(9), false);
    modes->ModeButtonClicked(ModeBtnType::BACK, false);
    EXPECT_FALSE(modes->game_object()->active_self());
    EXPECT_TRUE(modes->previousScreen->active_self());
}

namespace {

nlohmann::json scene_document(const std::string& name) {
    std::ifstream in(std::string(std::getenv("ROBOCITY_ASSETS")) + "/scenes/" + name + ".json");
    return nlohmann::json::parse(in);
}

// The controls' paths of the garage's pages as the Garage scene names them, and no menu to call.
void as_in_the_garage(nlohmann::json& j) {
    if (j.is_object()) {
        j.erase("mainUI");
        for (auto& [key, value] : j.items()) {
            if (key == "ref" && value.is_string()) {
                std::string ref = value;
                for (auto [from, to] : {std::pair{"MenuCanvas/Pages/garagePanel", "GarageCanvas/CarMenu"},
                                        std::pair{"MenuCanvas/Pages/robotPanel", "GarageCanvas/RobotMenu"}})
                    if (ref.rfind(from, 0) == 0) ref = to + ref.substr(std::string(from).size());
                value = ref;
            } else {
                as_in_the_garage(value);
            }
        }
    } else if (j.is_array()) {
        for (auto& v : j) as_in_the_garage(v);
    }
}

}  // namespace

// The main menu stands on a copy of the garage's stage; the copy keeps up with the Garage scene.
TEST(MainMenuScene, TheGarageStageIsTheGarageScenes) {
    const auto garage = scene_document("Garage");
    auto menu = scene_document("MainMenu");
    for (const char* name : {"Main Camera", "Sun", "Floor", "Garage", "RobotGarage"}) {
        auto pick = [name](const nlohmann::json& doc) {
            for (const auto& o : doc["objects"])
                if (o["name"] == name) return o;
            return nlohmann::json();
        };
        nlohmann::json copy = pick(menu);
        as_in_the_garage(copy);
        EXPECT_EQ(copy, pick(garage)) << name;
    }
}

// The car and robot pages' BACK stands at the screen's top left under the HUD bar, the same on both
// pages: clear of the page's own controls and of the car or robot the stage turns for it.
TEST(MainMenuScene, TheGaragePagesBackStandsClearOfTheirControlsAndModels) {
    Menu m;
    engine::Camera* eye = engine::Camera::main();
    ASSERT_TRUE(eye);
    auto overlap = [](const engine::ui::Quad& a, const engine::ui::Quad& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    std::vector<engine::ui::Quad> backs;
    for (auto [button, page, stage] : {std::tuple{"Garage", "garagePanel", "Garage"}, {"Robots", "robotPanel", "RobotGarage"}}) {
        Menu::at(std::string("MenuCanvas/Pages/mainMenu/BottomBar/") + button)->get_component<engine::ui::Button>()->click();
        m.sim.run_for(0.5);
        const std::string at = std::string("MenuCanvas/Pages/") + page;
        ASSERT_TRUE(Menu::shown(at + "/Back")) << page;
        const auto back = engine::ui::screen_box(Menu::at(at + "/Back"))->rect;
        backs.push_back(back);
        EXPECT_LE(back.y1, engine::ui::screen_box(Menu::at("PermanentUI/Canvas/Hud/HudPanel"))->rect.y0) << page;
        for (auto* child : Menu::at(at)->transform()->children()) {
            GameObject* widget = child->game_object();
            if (widget->name() == "Back" || !widget->active_in_hierarchy()) continue;
            if (auto box = engine::ui::screen_box(widget)) {
                EXPECT_FALSE(overlap(back, box->rect)) << page << ": over " << widget->name();
            }
        }
        // The model from its wheels to the robot's head, as the menu's camera sees it.
        const engine::Vec3 base = GameObject::find(stage)->transform()->position();
        for (float up = 0; up <= 3.2f; up += 0.4f)
            for (float side = -1; side <= 1; side += 0.5f) {
                const engine::Vec3 p = eye->world_to_screen_point(base + engine::Vec3(side, up, 0));
                EXPECT_FALSE(p.x > back.x0 && p.x < back.x1 && p.y > back.y0 && p.y < back.y1)
                    << page << ": over the model " << up << " m up, " << side << " m aside";
            }
        Menu::at(at + "/Back")->get_component<engine::ui::Button>()->click();
        m.sim.run_for(0.5);
    }
    ASSERT_EQ(backs.size(), 2u);
    EXPECT_NEAR(backs[0].x0, backs[1].x0, 0.5f);
    EXPECT_NEAR(backs[0].y0, backs[1].y0, 0.5f);
}

// The garage's buttons click as the menu's do: through the button itself, or through the carousel's
// own handler for its arrows and video button, once a press either way.
TEST(GarageScene, EveryButtonClicksOnce) {
    Menu menu;
    ASSERT_TRUE(menu.sim.runtime().scenes().load_now("Garage"));
    menu.sim.run_for(0.2);
    const std::string click = SoundManager::Instance()->buttonSound->name();
    // The next item is locked, so its buy and video buttons show.
    for (const char* form : {"CarMenu", "RobotMenu"})
        for (const char* name : {"Next", "Buy", "WatchVideo", "Previous", "Select"}) {
            const std::string path = std::string("GarageCanvas/") + form + "/" + name;
            GameObject* button = Menu::at(path);
            ASSERT_NE(button, nullptr) << path;
            ASSERT_TRUE(button->active_in_hierarchy()) << path;
            engine::audio::clear_played();
            button->get_component<engine::ui::Button>()->click();
            const auto played = engine::audio::played_clips();
            EXPECT_EQ(std::count(played.begin(), played.end(), click), 1) << path;
            menu.sim.step();  // a button just shown starts before it can be pressed
        }
    engine::audio::clear_played();
    Menu::at("GarageCanvas/Menu")->get_component<engine::ui::Button>()->click();
    EXPECT_EQ(engine::audio::played_clips(), std::vector<std::string>{click}) << "back to the menu";
}

namespace {

// The menu with adverts that load and show at once, the manager ready.
struct MenuWithAdverts {
    explicit MenuWithAdverts(bool rewards = true) : menu(true, rewards) {
        ads = AdsManagerWrapper::Instance.get().get();
        if (ads) ads->initialize(true);
        menu.sim.run_for(1.0);
        EXPECT_TRUE(ads && ads->InitSucceded);
    }
    static std::size_t shows(engine::ads::Format format) {
        const auto all = engine::ads::testing::shows();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [format](const auto& r) { return r.format == format; }));
    }
    Menu menu;
    AdsManagerWrapper* ads = nullptr;
};

}  // namespace

// Opening the exit panel shows an interstitial; closing it the same way does not.
TEST(MainUIExit, OpeningTheExitPanelShowsOneInterstitialAndClosingItNone) {
    MenuWithAdverts m;
    ASSERT_TRUE(m.menu.sim.run_until([&] { return m.ads->IsInterstitialAvailable(); }, 5.0));
    const std::size_t before = MenuWithAdverts::shows(engine::ads::Format::Interstitial);
    m.menu.path->Exit();
    EXPECT_TRUE(m.menu.path->exitPanel->active_self());
    m.menu.sim.run_for(3.0);
    EXPECT_EQ(MenuWithAdverts::shows(engine::ads::Format::Interstitial), before + 1);
    ASSERT_TRUE(m.menu.sim.run_until([&] { return m.ads->IsInterstitialAvailable(); }, 5.0));
    m.menu.path->Exit();
    EXPECT_FALSE(m.menu.path->exitPanel->active_self());
    m.menu.sim.run_for(3.0);
    EXPECT_EQ(MenuWithAdverts::shows(engine::ads::Format::Interstitial), before + 1);
}

// Watching the advert of the level list opens the first locked level once its reward comes; an advert
// that is not watched to the end, or none ready, opens nothing.
TEST(LevelSelection, TheVideoUnlocksTheFirstLockedLevelInItsReward) {
    for (bool watched : {true, false}) {
        MenuWithAdverts m(watched);
        ASSERT_TRUE(m.menu.sim.run_until([&] { return m.ads->IsRewardedVideoAvailable(); }, 5.0));
        VantaGlobalGameManager::Instance()->forceSetHighestLevel(0);
        m.menu.path->lspShowLevelSelectPanel();
        m.menu.path->lspUnlockWithVideoPressed();
        m.menu.sim.run_for(2.0);
        EXPECT_EQ(VantaGlobalGameManager::Instance()->getHighestUnlockedLevel(), watched ? 2 : 1) << watched;
        EXPECT_EQ(m.menu.path->allThumbs[1]->lockImage->game_object()->active_self(), !watched) << watched;
        EXPECT_TRUE(m.menu.path->allThumbs[2]->lockImage->game_object()->active_self());
    }
    Menu none;  // no advert ready: nothing happens
    VantaGlobalGameManager::Instance()->forceSetHighestLevel(0);
    none.path->lspUnlockWithVideoPressed();
    none.sim.run_for(1.0);
    EXPECT_EQ(VantaGlobalGameManager::Instance()->getHighestUnlockedLevel(), 1);
}

// Every press on the menu's pages clicks once: buttons carry the click sound, the carousel's arrows
// click through their own handler, and none clicks twice.
TEST(MainMenuSound, EachButtonPressClicksOnce) {
    Menu menu;
    auto clicks = [] {
        const auto all = engine::audio::played_clips();
        return std::count(all.begin(), all.end(), std::string("ButtonClick"));
    };
    const char* presses[] = {"MenuCanvas/Pages/mainMenu/BottomBar/Garage", "MenuCanvas/Pages/garagePanel/Previous",
                             "MenuCanvas/Pages/garagePanel/Back",          "MenuCanvas/Pages/mainMenu/PlayButton",
                             "MenuCanvas/Pages/modeSelection/Career",      "MenuCanvas/Pages/modeSelection/Next",
                             "MenuCanvas/levelSelectPanel/Back"};
    long expected = clicks();
    for (const char* path : presses) {
        GameObject* button = Menu::at(path);
        ASSERT_TRUE(button && button->active_in_hierarchy()) << path;
        button->get_component<engine::ui::Button>()->click();
        menu.sim.step();
        EXPECT_EQ(clicks(), ++expected) << path;
    }
}

namespace {

std::string text_at(const std::string& path) {
    GameObject* o = Menu::at(path);
    auto* t = o ? o->get_component<engine::ui::Text>() : nullptr;
    return t ? t->text() : std::string("<no text at ") + path + ">";
}

long sent(const std::string& event) {
    const auto names = engine::analytics::names();
    return std::count(names.begin(), names.end(), event);
}

constexpr const char* kGift = "MenuCanvas/Pages/mainMenu/GiftTimer";
constexpr const char* kBanner = "MenuCanvas/timerCompletedPanel";

}  // namespace

// The play-time gift: its clock on the main page counts the unlock timer down; when the timer runs
// out the coins are paid, the banner opens with its hint, and the clock starts on the next timer.
TEST(MenuGiftTimer, TheClockFollowsTheTimerAndAFinishedTimerPaysAndOpensTheBanner) {
    Menu m;
    auto* timer = TimerForUnlocking::instance.get().get();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->running);
    ASSERT_TRUE(Menu::shown(kGift));
    EXPECT_FALSE(Menu::shown(kBanner));
    m.sim.run_for(1.0);
    EXPECT_EQ(text_at(std::string(kGift) + "/Clock"), TimeScript::Format(timer->timeLeft));
    EXPECT_EQ(text_at(std::string(kGift) + "/Clock").substr(0, 2), "4:") << "five minutes, counting";
    EXPECT_EQ(text_at(std::string(kGift) + "/Label"), "FREE GIFT IN");

    const int coins = engine::prefs::get_int(PrefKeys::Coins, 0);
    timer->timeLeft = 0.5f;
    m.sim.run_for(0.6);
    EXPECT_EQ(engine::prefs::get_int(PrefKeys::Coins, 0), coins + 200);
    EXPECT_EQ(timer->totalUnlockedTimers, 1);
    EXPECT_EQ(sent("TMR_C_1"), 1);
    ASSERT_TRUE(Menu::shown(kBanner));
    EXPECT_EQ(text_at(std::string(kBanner) + "/Hint"), "+200 coins for your play time. Jump into a mode:");
    for (const char* way : {"Campaign", "Mech", "Survival"})
        EXPECT_TRUE(Menu::shown(std::string(kBanner) + "/Modes/" + way)) << way;
    m.sim.run_for(1.0);
    EXPECT_EQ(text_at(std::string(kGift) + "/Clock"), "4:58") << "the next timer, from the top";

    // Later closes the banner; the menu under it was usable all along.
    Menu::at(std::string(kBanner) + "/Later")->get_component<engine::ui::Button>()->click();
    EXPECT_FALSE(Menu::shown(kBanner));
    EXPECT_TRUE(Menu::shown("MenuCanvas/Pages/mainMenu/PlayButton"));
}

// The main menu on its own (no start scene, so no unlock timer) shows no gift clock.
TEST(MenuGiftTimer, WithoutAnUnlockTimerTheClockStaysHidden) {
    Sim sim;
    engine::prefs::set_int(PrefKeys::PlayedIntro, 1);
    ASSERT_TRUE(sim.runtime().scenes().load_now("MainMenu"));
    sim.run_for(0.2);
    EXPECT_FALSE(TimerForUnlocking::instance.get());
    EXPECT_FALSE(Menu::shown(kGift));
    EXPECT_TRUE(Menu::shown("MenuCanvas/Pages/mainMenu/PlayButton"));
}

// Each way of the banner's mode switch shows the loading screen, reports its mode and loads level
// play; the banner goes.
TEST(MenuModeSwitch, EachWayShowsTheLoadingScreenAndReportsItsMode) {
    struct Case {
        const char* button;
        const char* event;  // empty: none
    };
    for (const Case c :
         {Case{"Campaign", ""}, Case{"Mech", "M_S_GOTO_MECH_PNL"}, Case{"Survival", "M_M_GOTO_SURV_PNL"}}) {
        Menu m;
        m.path->ShowTimerPanel();
        GameObject* way = Menu::at(std::string(kBanner) + "/Modes/" + c.button);
        ASSERT_TRUE(way && way->active_in_hierarchy()) << c.button;
        EXPECT_TRUE(way->get_component<engine::ui::Button>()->click());
        EXPECT_FALSE(Menu::shown(kBanner)) << c.button;
        EXPECT_TRUE(Menu::shown("MenuCanvas/loadingPanel")) << c.button;
        for (const char* e : {"M_S_GOTO_MECH_PNL", "M_M_GOTO_SURV_PNL"})
            EXPECT_EQ(sent(e), std::string(c.event) == e ? 1 : 0) << c.button << " " << e;
        if (std::string(c.button) == "Mech") {
            m.sim.run_until([] { return engine::scenes::active()->name() == "Gameplay"; }, 5.0);
            EXPECT_EQ(engine::scenes::active()->name(), "Gameplay");
        }
    }
}

// A pending bonus car opens the menu on the bonus panel (the carousel grants the car as the menu
// starts); its GARAGE button leads to the garage page. Without a pending bonus the panel stays shut.
TEST(MenuBonusPanel, APendingBonusOpensTheMenuOnItAndGarageLeadsOn) {
    Menu m;
    EXPECT_FALSE(Menu::shown("MenuCanvas/bonusPanel"));
    engine::prefs::set_int(PrefKeys::Bonus, 1);
    ASSERT_TRUE(m.sim.runtime().scenes().load_now("MainMenu"));
    m.sim.run_for(0.2);
    EXPECT_TRUE(Menu::shown("MenuCanvas/bonusPanel"));
    EXPECT_EQ(engine::prefs::get_int(PrefKeys::Bonus, 0), 2);
    EXPECT_FALSE(Menu::at("Garage/Carousel/Car1")->get_component<VantaItem>()->Locked) << "the second car";
    EXPECT_TRUE(Menu::at("RobotGarage/Carousel/Robot1")->get_component<VantaItem>()->Locked);
    Menu::at("MenuCanvas/bonusPanel/Box/Garage")->get_component<engine::ui::Button>()->click();
    m.sim.step();
    EXPECT_FALSE(Menu::shown("MenuCanvas/bonusPanel"));
    EXPECT_TRUE(Menu::shown("MenuCanvas/Pages/garagePanel"));

    ASSERT_TRUE(m.sim.runtime().scenes().load_now("MainMenu"));  // granted: no panel again
    m.sim.run_for(0.2);
    EXPECT_FALSE(Menu::shown("MenuCanvas/bonusPanel"));
}

// The ROBOTS button is the four-page menu's animal selection: it reports the page once and the robot
// page opens.
TEST(MenuAnimalSelection, TheRobotsButtonReportsTheRobotPage) {
    Menu m;
    Menu::at("MenuCanvas/Pages/mainMenu/BottomBar/Robots")->get_component<engine::ui::Button>()->click();
    m.sim.step();
    EXPECT_EQ(sent("AnimalSelection"), 1);
    EXPECT_TRUE(Menu::shown("MenuCanvas/Pages/robotPanel"));
    EXPECT_FALSE(Menu::shown("MenuCanvas/Pages/mainMenu"));
}

// The level list stays where it is until the player moves it; then it drifts on to its far end.
TEST(MenuLevelList, DriftsOnAfterTheScrollButtonsMoveIt) {
    Menu m;
    m.path->lspShowLevelSelectPanel();
    m.sim.run_for(5.0);
    auto* view = m.path->scrollRect.get();
    ASSERT_TRUE(view);
    EXPECT_FLOAT_EQ(view->horizontal_normalized_position(), 0.0f);
    m.path->lspNextLevelScrollPressed();
    EXPECT_NEAR(view->horizontal_normalized_position(), 0.1f, 1e-4f);
    m.sim.run_for(9.5);
    EXPECT_NEAR(view->horizontal_normalized_position(), 0.1f + 0.9f * 0.1f, 0.01f) << "a tenth of the way";
}

// The play button beats between its size and 1.2 times it; the loading screen's bar fills from empty
// over two seconds each time the screen shows; the gift banner's CAMPAIGN fills across every 2.5 s.
TEST(MenuWidgets, ThePlayButtonBeatsTheLoadingBarFillsFromEmptyAndCampaignSweeps) {
    Menu m;
    auto* play = Menu::at("MenuCanvas/Pages/mainMenu/PlayButton")->transform();
    float high = 0, low = 2;
    for (int i = 0; i < 150; ++i) {
        m.sim.step();
        high = std::max(high, play->local_scale().x);
        low = std::min(low, play->local_scale().x);
    }
    EXPECT_NEAR(high, 1.2f, 0.01f);
    EXPECT_LT(low, 1.05f);

    GameObject* loading = Menu::at("MenuCanvas/loadingPanel");
    auto* fill = Menu::at("MenuCanvas/loadingPanel/Bar/Fill")->transform();
    for (int showing = 0; showing < 2; ++showing) {
        loading->set_active(true);
        EXPECT_FLOAT_EQ(fill->local_scale().x, 0.0f) << "showing " << showing;
        m.sim.run_for(1.0);
        EXPECT_GT(fill->local_scale().x, 0.3f);
        EXPECT_LT(fill->local_scale().x, 0.95f);
        m.sim.run_for(1.2);
        EXPECT_NEAR(fill->local_scale().x, 1.0f, 1e-4f);
        loading->set_active(false);
    }

    m.path->ShowTimerPanel();
    auto* sweep = Menu::at(std::string(kBanner) + "/Modes/Campaign/Fill")->get_component<engine::ui::Image>();
    ASSERT_TRUE(sweep);
    EXPECT_FLOAT_EQ(sweep->fill_amount(), 0.0f);
    m.sim.run_for(1.25);
    EXPECT_NEAR(sweep->fill_amount(), 0.5f, 0.05f) << "halfway, in-out sine";
    m.sim.run_for(1.3);
    EXPECT_LT(sweep->fill_amount(), 0.1f) << "from empty again";
}

// The car and robot display of the garage menu: which models, page items and plates each call shows.
TEST(MainMenuDisplay, EachCarAndRobotCallShowsItsModelsItemsAndPlates) {
    Sim sim;
    auto* menu = sim.add<MainMenuUIHandler>("Menu");
    auto list = [&](const char* name) {
        std::vector<engine::Ref<GameObject>> out;
        for (int i = 0; i < 2; ++i) out.emplace_back(sim.object(name + std::to_string(i)));
        return out;
    };
    menu->allCars = list("Car");
    menu->allCarsUI = list("CarItem");
    menu->allRobots = list("Robot");
    menu->allRobotsUI = list("RobotItem");
    menu->plate = engine::Ref<GameObject>(sim.object("Plate"));
    menu->carPlate = engine::Ref<GameObject>(sim.object("CarPlate"));
    menu->robotPlate = engine::Ref<GameObject>(sim.object("RobotPlate"));
    auto on = [](const std::vector<engine::Ref<GameObject>>& l) {
        std::string out;
        for (auto& o : l) out += o->active_self() ? '1' : '0';
        return out;
    };
    // Everything on before each call, so what a call leaves alone stays on.
    auto reset = [&] {
        for (auto* l : {&menu->allCars, &menu->allCarsUI, &menu->allRobots, &menu->allRobotsUI})
            for (auto& o : *l) o->set_active(true);
        for (auto* o : {&menu->plate, &menu->carPlate, &menu->robotPlate}) (*o)->set_active(true);
    };
    struct Case {
        bool car;
        int index;
        PanelState state;
        const char *models, *items;  // of the car (or robot) lists
        bool plate, ownPlate;
    };
    const Case cases[] = {
        {true, -1, PanelState::mainMenu, "00", "11", false, false},
        {true, -1, PanelState::car, "11", "00", false, false},
        {true, -1, PanelState::robot, "11", "11", false, false},
        {true, 1, PanelState::car, "11", "01", false, true},
        {true, 1, PanelState::mainMenu, "01", "11", true, false},
        {true, 1, PanelState::robot, "11", "11", true, true},
        {false, -1, PanelState::mainMenu, "00", "11", false, false},
        {false, -1, PanelState::robot, "11", "00", false, false},
        {false, -1, PanelState::car, "11", "11", false, false},
        {false, 1, PanelState::mainMenu, "01", "11", true, false},
        {false, 0, PanelState::robot, "11", "10", false, true},
        {false, 1, PanelState::car, "11", "11", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.car ? "car " : "robot ") + std::to_string(c.index) + " in state " +
                     std::to_string(static_cast<int>(c.state)));
        reset();
        if (c.car)
            menu->setBikeActive(c.index, c.state);
        else
            menu->setRobotActive(c.index, c.state);
        EXPECT_EQ(on(c.car ? menu->allCars : menu->allRobots), c.models);
        EXPECT_EQ(on(c.car ? menu->allCarsUI : menu->allRobotsUI), c.items);
        EXPECT_EQ(on(c.car ? menu->allRobots : menu->allCars), "11") << "the other form's models untouched";
        EXPECT_EQ(menu->plate->active_self(), c.plate);
        EXPECT_EQ((c.car ? menu->carPlate : menu->robotPlate)->active_self(), c.ownPlate);
        EXPECT_TRUE((c.car ? menu->robotPlate : menu->carPlate)->active_self());
    }
}

// The shop opened from the bottom bar is closed by its own control: back on the main page under its
// title, with the interstitial the shop's closing asks for.
TEST(MainMenuShop, ClosingTheShopReturnsToTheMainPageWithAnInterstitial) {
    MenuWithAdverts m;
    ASSERT_TRUE(m.menu.sim.run_until([&] { return m.ads->IsInterstitialAvailable(); }, 5.0));
    const std::size_t before = MenuWithAdverts::shows(engine::ads::Format::Interstitial);
    Menu::at("MenuCanvas/Pages/mainMenu/BottomBar/Shop")->get_component<engine::ui::Button>()->click();
    m.menu.sim.step();
    ASSERT_TRUE(Menu::shown("PermanentUI/Canvas/ShopPanel"));
    EXPECT_EQ(text_at("PermanentUI/Canvas/Hud/HudPanel/WindowTitle"), "Shop");
    EXPECT_EQ(m.menu.garage->currentPanel, PanelType::shopPanel);

    Menu::at("PermanentUI/Canvas/ShopPanel/CloseButton")->get_component<engine::ui::Button>()->click();
    m.menu.sim.run_for(3.0);
    EXPECT_FALSE(Menu::shown("PermanentUI/Canvas/ShopPanel"));
    EXPECT_EQ(m.menu.garage->currentPanel, PanelType::mainPanel);
    EXPECT_TRUE(Menu::shown("MenuCanvas/Pages/mainMenu/BottomBar"));
    EXPECT_EQ(text_at("PermanentUI/Canvas/Hud/HudPanel/WindowTitle"), "Welcome Officer");
    EXPECT_FALSE(Menu::shown("PermanentUI/Canvas/Hud/HudPanel/BackButton"));
    EXPECT_EQ(MenuWithAdverts::shows(engine::ads::Format::Interstitial), before + 1);
}

// The four-page menu shows one page at a time and reports the pages it is asked to report.
TEST(MainMenuPages, OnePageAtATimeEachReportedAsItOpens) {
    Menu m;
    const char* pages[] = {"MenuCanvas/Pages/mainMenu", "MenuCanvas/Pages/robotPanel",
                           "MenuCanvas/Pages/modeSelection", "MenuCanvas/Pages/privacyPanel"};
    auto showing = [&] {
        std::string out;
        for (const char* p : pages) out += Menu::at(p)->active_self() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(showing(), "1000") << "the main page at the start";
    const long mainReports = sent("MainMenu");  // the start's report waits for the analytics to load
    auto* pagesMenu = engine::find_object_of_type<MainMenuHandler>();
    ASSERT_TRUE(pagesMenu);
    pagesMenu->EnableModeSelectionPanel();
    EXPECT_EQ(showing(), "0010");
    EXPECT_EQ(sent("ModeSelection"), 1);
    Menu::at("MenuCanvas/Pages/mainMenu")->set_active(true);  // as if another menu had opened it
    Menu::at("MenuCanvas/Pages/mainMenu/BottomBar/Privacy")->set_active(true);
    pagesMenu->EnablePrivacyPolicy();
    EXPECT_EQ(showing(), "0001");
    Menu::at("MenuCanvas/Pages/privacyPanel/Back")->get_component<engine::ui::Button>()->click();
    EXPECT_EQ(showing(), "1000");
    EXPECT_EQ(sent("MainMenu"), mainReports + 1);
    const std::size_t opened = engine::app::opened_urls().size();
    pagesMenu->OpenMoreGames();
    pagesMenu->OpenRateUs();
    ASSERT_EQ(engine::app::opened_urls().size(), opened + 2);
    EXPECT_NE(engine::app::opened_urls()[opened], engine::app::opened_urls()[opened + 1]);
    EXPECT_FALSE(engine::app::quit_requested());
    pagesMenu->ExitGame();
    EXPECT_EQ(sent("Exiting"), 1);
    EXPECT_TRUE(engine::app::quit_requested());
}

// The exit panel's own controls: open once with a click, stay closes it, leave ends the program; play
// loads level play behind the loading panel.
TEST(MainMenuExit, ItsControlsOpenCloseLeaveAndPlay) {
    Menu m;
    auto* manager = engine::find_object_of_type<MainMenuManager>();
    ASSERT_TRUE(manager && manager->exitPanel && manager->loadingPanel);
    auto clicks = [] {
        const auto all = engine::audio::played_clips();
        return std::count(all.begin(), all.end(), std::string("ButtonClick"));
    };
    const long start = clicks();
    manager->OnExit();
    manager->OnExit();
    EXPECT_TRUE(manager->exitPanel->active_self());
    EXPECT_EQ(clicks(), start + 1) << "the second opening does nothing";
    manager->Stay();
    manager->Stay();
    EXPECT_FALSE(manager->exitPanel->active_self());
    EXPECT_EQ(clicks(), start + 2);
    EXPECT_FALSE(engine::app::quit_requested());
    manager->Leave();
    EXPECT_TRUE(engine::app::quit_requested());
    manager->OnPlay();
    EXPECT_TRUE(manager->loadingPanel->active_self());
    m.sim.run_until([] { return engine::scenes::active()->name() == "Gameplay"; }, 5.0);
    EXPECT_EQ(engine::scenes::active()->name(), "Gameplay");
}

// The level screen reports itself when shown; its own back and next controls go back or load level
// play, and other names do nothing.
TEST(LevelSelection, TheScreenReportsItselfAndItsOwnControlsGoBackOrOn) {
    Menu m;
    m.path->lspShowLevelSelectPanel();
    auto* screen = engine::find_object_of_type<LevelSelectionScript>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(sent("OT_MM_LS"), 1);
    screen->ButtonClicked("Next");
    screen->ButtonClicked("");
    EXPECT_TRUE(screen->game_object()->active_self());
    Menu::at("MenuCanvas/Pages")->set_active(false);
    screen->ButtonClicked("Back");
    EXPECT_FALSE(screen->game_object()->active_self());
    EXPECT_TRUE(Menu::shown("MenuCanvas/Pages"));
    m.path->lspShowLevelSelectPanel();
    EXPECT_EQ(sent("OT_MM_LS"), 2);
    screen->ButtonClicked("Gameplay");
    EXPECT_TRUE(Menu::shown("MenuCanvas/loadingPanel"));
    m.sim.run_until([] { return engine::scenes::active()->name() == "Gameplay"; }, 5.0);
    EXPECT_EQ(engine::scenes::active()->name(), "Gameplay");
}

// The mode screen reports itself each time it shows; its buttons mark their mode when clicked; next
// asks for an interstitial and loads level play behind the loading screen.
TEST(ModeSelectionScreen, ReportsItselfMarksTheClickedModeAndNextLoadsLevelPlay) {
    MenuWithAdverts m;
    ASSERT_TRUE(m.menu.sim.run_until([&] { return m.ads->IsInterstitialAvailable(); }, 5.0));
    const std::size_t before = MenuWithAdverts::shows(engine::ads::Format::Interstitial);
    auto press = [&](const char* path) {
        GameObject* button = Menu::at(path);
        ASSERT_TRUE(button && button->active_in_hierarchy()) << path;
        button->get_component<engine::ui::Button>()->click();
        m.menu.sim.step();
    };
    press("MenuCanvas/Pages/mainMenu/PlayButton");
    EXPECT_EQ(sent("MM_M"), 1);
    auto* modes = engine::find_object_of_type<ModeSelection>();
    ASSERT_TRUE(modes);
    press("MenuCanvas/Pages/modeSelection/Mission");
    EXPECT_TRUE(modes->GetModeButtonByType(ModeBtnType::MISSION)->selectedStateImage->active_self());
    EXPECT_FALSE(modes->GetModeButtonByType(ModeBtnType::CAREER)->selectedStateImage->active_self());
    press("MenuCanvas/Pages/modeSelection/Back");
    EXPECT_TRUE(Menu::shown("MenuCanvas/Pages/mainMenu"));
    press("MenuCanvas/Pages/mainMenu/PlayButton");
    EXPECT_EQ(sent("MM_M"), 2);
    EXPECT_EQ(MenuWithAdverts::shows(engine::ads::Format::Interstitial), before) << "no advert on the way";

    modes->ModeButtonClicked(ModeBtnType::NEXT, false);
    EXPECT_TRUE(Menu::shown("MenuCanvas/loadingPanel"));
    m.menu.sim.run_until([] { return engine::scenes::active()->name() == "Gameplay"; }, 8.0);
    EXPECT_EQ(engine::scenes::active()->name(), "Gameplay");
    m.menu.sim.run_for(2.0);  // the advert's notice takes 1.2 s
    EXPECT_EQ(MenuWithAdverts::shows(engine::ads::Format::Interstitial), before + 1);
}

// The tutorial ends behind the loading panel with the medium-rectangle advert; the advert goes with
// the panel, so the city loaded afresh is played under the top banner with nothing in its corner.
TEST(TutorialEnd, TheRectangleAdvertGoesWithTheLoadingPanel) {
    MenuWithAdverts m;
    engine::prefs::set_int(PrefKeys::TutorialComplete, 0);
    ASSERT_TRUE(m.menu.sim.runtime().scenes().load_now("Gameplay"));
    m.menu.sim.run_for(1.0);
    auto* tutorial = engine::find_object_of_type<TutorialManager>();
    ASSERT_TRUE(tutorial);
    tutorial->currentTutorial = static_cast<int>(tutorial->tutorials.size()) - 1;
    tutorial->EnableNextTutorial();
    m.menu.sim.run_for(2.5);
    EXPECT_TRUE(Menu::shown("MissionPanels/LoadingPanel"));
    EXPECT_TRUE(Menu::shown("AdsManager/AdsCanvas/RectBannerAdvert"));
    EXPECT_TRUE(Menu::shown("AdsManager/AdsCanvas/RectBg"));
    m.menu.sim.run_for(5.0);
    EXPECT_EQ(engine::find_object_of_type<TutorialManager>(), nullptr) << "normal play in the city loaded afresh";
    EXPECT_FALSE(Menu::shown("MissionPanels/LoadingPanel"));
    EXPECT_FALSE(Menu::shown("AdsManager/AdsCanvas/RectBannerAdvert"));
    EXPECT_FALSE(Menu::shown("AdsManager/AdsCanvas/RectBg"));
    EXPECT_TRUE(Menu::shown("AdsManager/AdsCanvas/BannerAdvert"));
}
