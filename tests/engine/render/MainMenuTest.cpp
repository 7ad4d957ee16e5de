#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Texture.hpp"
#include "engine/packages/controls/UiPointerDriver.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/progress/CarModelController.hpp"
#include "game/progress/ChosenCharacters.hpp"
#include "game/progress/TimerForUnlocking.hpp"
#include "game/ui/UserConsentManager.hpp"
#include "tests/engine/render/HiddenWindow.hpp"
#include "tests/engine/render/Shots.hpp"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The main menu as a returning player meets it (or, in FirstLaunchOnScreen, a new one), over the start scene's services, in a hidden window
// with the pointer handed to the widgets. Frames are drawn only for the pictures.
class MainMenuOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window.open(kWidth, kHeight)) GTEST_SKIP() << window.error;
        std::string error;
        shots::stay_offline();
        pointer = std::make_unique<UiPointerDriver>(sim.runtime());
        ASSERT_TRUE(sim.runtime().scenes().load_now("Start", &error)) << error;
        sim.step();
        terms = shoot("terms.png");
        for (const char* path : kCurrencyWidgets)
            if (GameObject* w = widget(path); w && w->active_in_hierarchy()) shownUnderTerms.push_back(path);
        if (auto* consent = find_object_of_type<UserConsentManager>()) consent->OnClickYes();
        sim.step();
        if (!first_launch()) prefs::set_int("PlayedIntro", 1);  // past the intro and its space mission
        ASSERT_TRUE(sim.runtime().scenes().load_now("MainMenu", &error)) << error;
        sim.run_for(0.5);
    }
    void TearDown() override {
        pointer.reset();
        window.close();
    }
    // A new player's menu, which starts with the intro.
    virtual bool first_launch() const { return false; }

    std::shared_ptr<Texture> shoot(const std::string& name) {
        return shots::shoot(*window.renderer, sim, kWidth, kHeight, name);
    }
    // Buttons read best cut to their face and enlarged more; titles in their whole rectangle, as drawn
    // (their letters are large already).
    std::string read(const Texture& picture, const std::string& path, const std::string& name,
                     bool button = false) {
        GameObject* w = widget(path);
        EXPECT_TRUE(w && w->active_in_hierarchy()) << path;
        if (!w) return {};
        return shots::read_widget(picture, w, kWidth, kHeight, shots::path_for(sim, name), button ? -6 : 12,
                                  button ? 3 : 1);
    }
    void press(const std::string& path) {
        ASSERT_TRUE(shots::click_widget(sim, widget(path), kHeight)) << path;
        sim.run_for(0.2);
    }
    static GameObject* widget(const std::string& path) { return shots::widget(path); }

    engine::testing::Sim sim;
    shots::HiddenWindow window;
    std::unique_ptr<UiPointerDriver> pointer;
    // The terms panel of the first launch, as drawn before it is answered, and which of the permanent
    // interface's counters were up over it.
    std::shared_ptr<Texture> terms;
    std::vector<std::string> shownUnderTerms;
    static constexpr const char* kCurrencyWidgets[] = {
        "PermanentUI/Canvas/CoinsLabel", "PermanentUI/Canvas/CoinsText", "PermanentUI/Canvas/GemsLabel",
        "PermanentUI/Canvas/GemsText", "PermanentUI/Canvas/ShopButton"};
};

class FirstLaunchOnScreen : public MainMenuOnScreen {
protected:
    bool first_launch() const override { return true; }
};

bool found(const std::string& read, const std::string& word) {
    return read.find(word) != std::string::npos;
}

}  // namespace

// The main page over the garage's stage: its title, play and bottom bar read back; play leads to the
// mode selection, and its next to the level selection with the first level open and the others locked.
TEST_F(MainMenuOnScreen, TheMainPageReadsAndPlayLeadsThroughTheModesToTheLevels) {
    auto menu = shoot("mainmenu.png");
    ASSERT_TRUE(menu);
    // The game's name is one word, in large letters with a deep shadow.
    const std::string name =
        shots::read_widget(*menu, widget("MenuCanvas/Pages/mainMenu/Title"), kWidth, kHeight,
                           shots::path_for(sim, "menu-title.png"), 12, 1, "--psm 8");
    EXPECT_TRUE(found(name, "ROBOCITY")) << name;
    EXPECT_TRUE(found(read(*menu, "MenuCanvas/Pages/mainMenu/PlayButton", "menu-play.png", true), "PLAY"));
    for (const char* name : {"Garage", "Robots", "Shop", "Controls", "Privacy", "Exit"}) {
        std::string upper = name;
        for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string got = read(*menu, std::string("MenuCanvas/Pages/mainMenu/BottomBar/") + name,
                                     std::string("menu-") + name + ".png", true);
        EXPECT_TRUE(found(got, upper)) << got;
    }
    const std::string title = read(*menu, "PermanentUI/Canvas/Hud/HudPanel/WindowTitle", "menu-hud.png");
    // The counters and the shop button stay off the terms panel and come up with the main menu.
    ASSERT_TRUE(terms);
    EXPECT_TRUE(shownUnderTerms.empty()) << shownUnderTerms.front() << " over the terms panel";
    EXPECT_TRUE(found(read(*menu, "PermanentUI/Canvas/CoinsLabel", "menu-coins.png"), "Coins"));
    EXPECT_TRUE(found(read(*menu, "PermanentUI/Canvas/ShopButton", "menu-shop.png", true), "Shop"));
    EXPECT_TRUE(found(title, "Welcome")) << title;
    // The red car of the stage stands left of the middle, the robot right of it.
    const Rgba8 car = menu->pixel(470, 450);  // its bonnet's front, below the stripe
    EXPECT_GT(car.r, car.g + 60) << "the red car on its turntable";

    press("MenuCanvas/Pages/mainMenu/PlayButton");
    auto modes = shoot("modes.png");
    ASSERT_TRUE(modes);
    EXPECT_TRUE(
        found(read(*modes, "MenuCanvas/Pages/modeSelection/Title", "modes-title.png"), "SELECT MODE"));
    EXPECT_TRUE(found(read(*modes, "MenuCanvas/Pages/modeSelection/Career/Label", "modes-career.png", true),
                      "CAREER"));

    press("MenuCanvas/Pages/modeSelection/Next");
    auto levels = shoot("levels.png");
    ASSERT_TRUE(levels);
    EXPECT_TRUE(
        found(read(*levels, "MenuCanvas/levelSelectPanel/Title", "levels-title.png"), "SELECT LEVEL"));
    const std::string first =
        read(*levels, "MenuCanvas/levelSelectPanel/Levels/Viewport/Content/Level1/Name", "level1.png", true);
    EXPECT_TRUE(found(first, "LEVEL 1")) << first;
    EXPECT_FALSE(widget("MenuCanvas/levelSelectPanel/Levels/Viewport/Content/Level1/Lock")->active_self());
    const std::string second =
        read(*levels, "MenuCanvas/levelSelectPanel/Levels/Viewport/Content/Level2/Lock/Label",
             "level2-lock.png", true);
    EXPECT_TRUE(found(second, "LOCKED")) << second;
}

// The controls page lists the keys bound now; the garage page shows the car carousel's controls with
// its own way back; the car and robot check offers its three choices.
TEST_F(MainMenuOnScreen, TheControlsGarageAndCheckPagesRead) {
    ASSERT_TRUE(shoot("start.png"));  // the widgets laid out for the picture's size, where the clicks go
    press("MenuCanvas/Pages/mainMenu/BottomBar/Controls");
    auto controls = shoot("controls.png");
    ASSERT_TRUE(controls);
    EXPECT_TRUE(
        found(read(*controls, "MenuCanvas/Pages/controlsPanel/Title", "controls-title.png"), "CONTROLS"));
    const auto keys =
        shots::crop(*controls, 240, 180, 800, 400, 2, shots::path_for(sim, "controls-keys.png"));
    const std::string list = shots::read_text(keys);
    for (const char* line : {"Jump: Space", "Transform: T", "Interact: F", "Pause: Esc"})
        EXPECT_TRUE(found(list, line)) << line << " in:\n" << list;
    press("MenuCanvas/Pages/controlsPanel/Back");

    press("MenuCanvas/Pages/mainMenu/BottomBar/Garage");
    auto garage = shoot("menu-garage.png");
    ASSERT_TRUE(garage);
    EXPECT_TRUE(found(read(*garage, "MenuCanvas/Pages/garagePanel/Select", "menu-garage-select.png", true),
                      "Select"));
    EXPECT_TRUE(
        found(read(*garage, "MenuCanvas/Pages/garagePanel/Back", "menu-garage-back.png", true), "BACK"));
    press("MenuCanvas/Pages/garagePanel/Back");
    EXPECT_TRUE(widget("MenuCanvas/Pages/mainMenu")->active_in_hierarchy());

    press("MenuCanvas/Pages/mainMenu/PlayButton");
    press("MenuCanvas/Pages/modeSelection/Next");
    press("MenuCanvas/levelSelectPanel/Next");
    auto check = shoot("check.png");
    ASSERT_TRUE(check);
    for (const char* name : {"Car", "Robot", "Start"}) {
        std::string upper = name;
        for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string got = read(*check, std::string("MenuCanvas/characterSelectPanel/") + name,
                                     std::string("check-") + name + ".png", true);
        EXPECT_TRUE(found(got, upper)) << got;
    }
}

// A first launch shows the intro over everything, its subtitles and skip button readable; the skip
// leads to the dialog, whose launch button loads the space combat mission.
TEST_F(FirstLaunchOnScreen, TheIntroShowsItsSubtitlesAndItsSkipLeadsToTheSpaceCombat) {
    sim.run_for(1.5);  // into the first subtitle line
    auto intro = shoot("intro.png");
    ASSERT_TRUE(intro);
    EXPECT_FALSE(widget("MenuCanvas/Pages/mainMenu")->active_in_hierarchy()) << "the intro in its place";
    const std::string line = read(*intro, "cutsceneParent/Subtitle", "intro-subtitle.png");
    EXPECT_TRUE(found(line, "raiders came for Robocity")) << line;
    EXPECT_TRUE(found(read(*intro, "cutsceneParent/SkipButton", "intro-skip.png", true), "Skip"));
    // Nothing of the menu's interface is drawn over it: the top bar's corner is the intro's black.
    const Rgba8 corner = intro->pixel(1000, 30);
    EXPECT_LT(corner.r + corner.g + corner.b, 40) << "the counters stay under the intro";
    // Nor pressed through it: the shop button's corner beside the skip button.
    shots::click(sim, kWidth - 18, 20);
    EXPECT_FALSE(widget("PermanentUI/Canvas/ShopPanel")->active_self()) << "the shop stays shut";
    EXPECT_TRUE(widget("cutsceneParent")) << "the intro goes on";

    press("cutsceneParent/SkipButton");
    auto dialog = shoot("intro-dialog.png");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(widget("cutsceneParent"), nullptr) << "the intro is put away";
    EXPECT_TRUE(found(read(*dialog, "MenuCanvas/dialogPanel/LaunchButton", "intro-launch.png", true), "Launch"));
    const std::string message =
        shots::read_widget(*dialog, widget("MenuCanvas/dialogPanel/Message"), kWidth, kHeight,
                           shots::path_for(sim, "intro-dialog-message.png"), 12, 2, "--psm 6");
    EXPECT_TRUE(found(message, "Raiders")) << message;

    press("MenuCanvas/dialogPanel/LaunchButton");
    ASSERT_TRUE(sim.run_until([] { return scenes::active()->name() == "SpaceCombat"; }, 5.0));
}

// The play-time gift's clock reads at the right of the main page; a finished timer opens the gift's
// banner over the top of the page with its three ways into level play, and LATER closes it. A
// pending bonus car opens the menu on its panel.
TEST_F(MainMenuOnScreen, TheGiftClockReadsAndAFinishedTimerOpensTheGiftBanner) {
    auto menu = shoot("gift.png");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(
        found(read(*menu, "MenuCanvas/Pages/mainMenu/GiftTimer/Label", "gift-label.png", true), "FREE GIFT"));
    const std::string clock =
        read(*menu, "MenuCanvas/Pages/mainMenu/GiftTimer/Clock", "gift-clock.png", true);
    EXPECT_TRUE(found(clock, "4:5")) << clock;

    auto* timer = TimerForUnlocking::instance.get().get();
    ASSERT_TRUE(timer);
    timer->timeLeft = 0.3f;
    sim.run_for(0.5);
    auto banner = shoot("gift-banner.png");
    ASSERT_TRUE(banner);
    const std::string title = read(*banner, "MenuCanvas/timerCompletedPanel/Title", "gift-banner-title.png");
    EXPECT_TRUE(found(title, "FREE GIFT")) << title;
    const std::string hint = read(*banner, "MenuCanvas/timerCompletedPanel/Hint", "gift-banner-hint.png");
    EXPECT_TRUE(found(hint, "200 coins")) << hint;
    for (const char* way : {"Campaign", "Mech", "Survival"}) {
        std::string upper = way;
        for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string got =
            read(*banner, std::string("MenuCanvas/timerCompletedPanel/Modes/") + way + "/Label",
                 std::string("gift-banner-") + way + ".png", true);
        EXPECT_TRUE(found(got, upper)) << got;
    }
    // The page's own play button stays in sight under the banner.
    EXPECT_TRUE(
        found(read(*banner, "MenuCanvas/Pages/mainMenu/PlayButton", "gift-banner-play.png", true), "PLAY"));
    press("MenuCanvas/timerCompletedPanel/Later");
    EXPECT_FALSE(widget("MenuCanvas/timerCompletedPanel")->active_self());

    prefs::set_int("Bonus", 1);
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("MainMenu", &error)) << error;
    sim.run_for(0.5);
    auto bonus = shoot("bonus.png");
    ASSERT_TRUE(bonus);
    const std::string heading = read(*bonus, "MenuCanvas/bonusPanel/Box/Title", "bonus-title.png");
    EXPECT_TRUE(found(heading, "BONUS CAR")) << heading;
    EXPECT_TRUE(found(read(*bonus, "MenuCanvas/bonusPanel/Box/Garage", "bonus-garage.png", true), "GARAGE"));
}

// A later visit of the menu keeps the car and robot the garage stored: the main page and the check
// show their names and ratings beside the stage, which shows them; the HUD counts the coins still to
// go for the cheapest locked car and robot; the check's START goes on without asking for a choice.
TEST_F(MainMenuOnScreen, TheCheckShowsTheCarAndRobotChosenOnAnEarlierVisit) {
    const Catalogue* catalogue = chosen_characters::shipped();
    ASSERT_TRUE(catalogue);
    auto car = catalogue->carFactory.getCarModelByIndex(2);
    auto robot = catalogue->robotFactory.getCarModelByIndex(1);
    ASSERT_TRUE(car && robot);
    prefs::set_int("garageCar2", 1);  // unlocked and chosen in the garage before
    prefs::set_int("garageRobot1", 1);
    prefs::set_string(PrefKeys::selectedCarKey, car->modelKey());
    prefs::set_string(PrefKeys::selectedRobotKey, robot->modelKey());
    prefs::set_int(PrefKeys::Coins, 2000);
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("MainMenu", &error)) << error;
    sim.run_for(1.5);  // the counters run up to the balance
    ASSERT_TRUE(shoot("chosen-start.png"));

    press("MenuCanvas/Pages/mainMenu/PlayButton");
    press("MenuCanvas/Pages/modeSelection/Next");
    press("MenuCanvas/levelSelectPanel/Next");
    sim.run_for(0.3);  // the bars fill
    auto check = shoot("check-chosen.png");
    ASSERT_TRUE(check);
    // The lines stand close: each is read without a margin.
    const auto line = [&](const char* path, const char* name) {
        return shots::read_widget(*check, widget(path), kWidth, kHeight, shots::path_for(sim, name), 0, 3);
    };
    const std::string carName = line("PermanentUI/Canvas/CarStats/Car/Name", "check-car-name.png");
    EXPECT_TRUE(found(carName, car->carModel->carName.value_or("?"))) << carName;
    const std::string robotName = line("PermanentUI/Canvas/CarStats/Robot/Name", "check-robot-name.png");
    EXPECT_TRUE(found(robotName, robot->carModel->name.value_or("?"))) << robotName;
    EXPECT_TRUE(found(line("PermanentUI/Canvas/CarStats/Car/Engine", "check-engine.png"), "Engine"));
    // The engine bar filled to the car's rating: its fill colour at the start of the bar, its empty
    // backing past the rating.
    const CarSpecs specs = car->getCarSpecsStruct();
    ASSERT_GT(specs.engine, 10);
    ASSERT_LT(specs.engine, 90);
    auto box = ui::screen_box(widget("PermanentUI/Canvas/CarStats/Car/EngineBar"));
    ASSERT_TRUE(box);
    const int y = kHeight - static_cast<int>((box->rect.y0 + box->rect.y1) / 2);
    const auto at = [&](float share) {
        return check->pixel(static_cast<int>(box->rect.x0 + share * (box->rect.x1 - box->rect.x0)), y);
    };
    const Rgba8 filled = at(specs.engine / 100 * 0.5f), empty = at((specs.engine / 100 + 1) * 0.5f);
    EXPECT_GT(filled.r, filled.b + 100) << "the orange fill";
    EXPECT_LT(empty.r, 80) << "the dark backing past the rating";
    // The stage shows the chosen car: the carousel stands at it.
    EXPECT_TRUE(widget("Garage/Carousel/Car2")->active_self());
    EXPECT_TRUE(widget("RobotGarage/Carousel/Robot1")->active_self());
    // The HUD's coins to go: car 1 (the cheapest locked car) and robot 2 against 2000 coins.
    const std::string carToGo = line("PermanentUI/Canvas/Hud/HudPanel/CarCoinsToGo", "check-car-togo.png");
    EXPECT_TRUE(found(carToGo, "Next car: unlock now")) << carToGo;
    const std::string robotToGo = line("PermanentUI/Canvas/Hud/HudPanel/RobotCoinsToGo", "check-robot-togo.png");
    EXPECT_TRUE(found(robotToGo, "Next robot:")) << robotToGo;
    EXPECT_TRUE(found(robotToGo, "to go")) << robotToGo;

    press("MenuCanvas/characterSelectPanel/Start");
    EXPECT_TRUE(widget("PermanentUI/Canvas/LoadingScreen")) << "on into level play";
    EXPECT_EQ(GameObject::find("OnScreenMessageInfo"), nullptr) << "no choice asked for";
}
