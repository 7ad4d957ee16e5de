#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/App.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Texture.hpp"
#include "engine/packages/controls/UiPointerDriver.hpp"
#include "tests/engine/render/HiddenWindow.hpp"
#include "tests/engine/render/Shots.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/LinkText.hpp"
#include "game/missions/UIManager.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "game/core/MissionReports.hpp"
#include "game/ui/VantaMessagingSystem.hpp"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The consent panel's yes button, as the scene paints it.
constexpr Rgba8 kYesGreen{41, 140, 77, 255};

// The program's start-up in a hidden window: the renderer with the canvas pass over it and the pointer
// handed to the widgets from engine::input. Frames are drawn only for the pictures taken (the widgets
// keep the layout of the picture's size in between), so the slow software renderer is asked little.
class StartUpOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window.open(kWidth, kHeight)) GTEST_SKIP() << window.error;
        std::string error;
        shots::stay_offline();
        pointer = std::make_unique<UiPointerDriver>(sim.runtime());
        sim.runtime().scenes().set_build_list({"Start", "Splash", "MainMenu"});
        ASSERT_TRUE(sim.runtime().scenes().load_now("Start", &error)) << error;
        sim.step();
    }
    void TearDown() override {
        pointer.reset();
        window.close();
    }

    std::shared_ptr<Texture> shoot(const std::string& name) {
        last_file = shots::path_for(sim, name);
        return shots::shoot(*window.renderer, sim, kWidth, kHeight, name);
    }

    // What optical character recognition reads on the last screenshot (options: tesseract's, such as
    // "--psm 11" to look for scattered words as well as blocks of text).
    std::string read_text(const std::string& options = "") { return shots::read_text(last_file, options); }

    // The middle of the pixels close to the colour (pixel coordinates from the top), or -1, -1.
    static std::pair<int, int> find_colour(const Texture& pic, Rgba8 want) {
        long long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) {
                Rgba8 c = pic.pixel(x, y);
                if (std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b) < 24) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        if (n < 100) return {-1, -1};
        return {static_cast<int>(sx / n), static_cast<int>(sy / n)};
    }

    // Answers the first launch's terms panel with yes, as a player does.
    void agree_to_terms() {
        auto pic = shoot("terms.png");
        ASSERT_TRUE(pic);
        auto [x, y] = find_colour(*pic, kYesGreen);
        ASSERT_GE(x, 0) << "the yes button is on the picture";
        click(x, y);
    }

    void click(int x, int y) { shots::click(sim, x, y); }

    engine::testing::Sim sim;
    shots::HiddenWindow window;
    std::unique_ptr<UiPointerDriver> pointer;
    std::filesystem::path last_file;
};

}  // namespace

TEST_F(StartUpOnScreen, TheTermsPanelIsReadableAndAClickOnItsYesButtonMovesOn) {
    auto pic = shoot("terms.png");
    ASSERT_TRUE(pic);
    std::string read = read_text();
    EXPECT_NE(read.find("Before you play"), std::string::npos) << read;
    EXPECT_NE(read.find("personalised adverts"), std::string::npos) << read;
    auto [x, y] = find_colour(*pic, kYesGreen);
    ASSERT_GE(x, 0) << "the yes button is on the picture";

    // A click beside the button does nothing; one on it answers.
    click(x, y - 200);
    sim.run_for(1.0);
    EXPECT_EQ(scenes::active()->name(), "Start");
    click(x, y);
    EXPECT_EQ(prefs::get_int("TermsShown"), 1);
    EXPECT_EQ(prefs::get_int("userConsent", -1), 1);
    sim.run_for(0.6);
    EXPECT_EQ(scenes::active()->name(), "Splash");
}

TEST_F(StartUpOnScreen, TheSplashShowsItsNameAndLoadingTexts) {
    agree_to_terms();
    // The data handler is ready after 5 s; the second loading text follows.
    sim.run_for(6.5);
    ASSERT_EQ(scenes::active()->name(), "Splash");
    auto pic = shoot("splash.png");
    std::string read = read_text();
    EXPECT_NE(read.find("ROBOCITY"), std::string::npos) << read;
    EXPECT_NE(read.find("PREPARING ENVIRONMENT"), std::string::npos) << read;
    const auto s = window.ui->last_stats();
    EXPECT_GE(s.draw_calls, 1);
    EXPECT_GT(s.triangles, 40);
}

// The start scene's message panels serve the scenes after it: the menus' notice slides into the middle
// of the window, reads as written, and its OK button takes it away.
TEST_F(StartUpOnScreen, AMessageSlidesIntoTheMiddleReadablyAndItsOkButtonTakesItAway) {
    agree_to_terms();
    sim.run_for(1.0);
    ASSERT_EQ(scenes::active()->name(), "Splash");
    ASSERT_TRUE(VantaMessagingSystem::Instance.get());
    VantaMessagingSystem::Instance.get()->showPanel("OnScreenMessageInfo", {}, "Please Select A Car First",
                                                    "Please Select A Car First", -1, ShowAnimationType::none,
                                                    {}, 0, false);
    sim.run_for(1.0);
    auto pic = shoot("message.png");
    std::string read = read_text();
    EXPECT_NE(read.find("Please Select A Car First"), std::string::npos) << read;
    auto ok = find_colour(*pic, Rgba8{51, 178, 77, 255});
    ASSERT_GE(ok.first, 0) << "the OK button is on the picture";
    EXPECT_NEAR(ok.first, kWidth / 2, 4) << "in the middle of the window";
    EXPECT_GT(ok.second, kHeight / 2) << "under the texts";

    click(ok.first, ok.second);
    sim.run_for(1.0);
    shoot("message_gone.png");
    read = read_text();
    EXPECT_EQ(read.find("Select A Car"), std::string::npos) << read;
}

TEST_F(StartUpOnScreen, ThePrivacyLinkOfTheTermsOpensItsPage) {
    ASSERT_TRUE(shoot("terms.png"));
    auto* terms = find_object_of_type<ui::LinkText>();
    ASSERT_TRUE(terms);
    auto boxes = terms->link_boxes();
    ASSERT_FALSE(boxes.empty());
    const auto& box = boxes.front().rect;
    const auto opened = app::opened_urls().size();
    click(static_cast<int>((box.x0 + box.x1) / 2), kHeight - static_cast<int>((box.y0 + box.y1) / 2));
    ASSERT_EQ(app::opened_urls().size(), opened + 1);
    EXPECT_EQ(app::opened_urls().back(), "https://robocity.example/privacy");
    EXPECT_EQ(prefs::get_int("TermsShown"), 0) << "the terms still wait for an answer";
}

// The main page sets the bar's title and, being the page to go back to, hides its back button.
TEST_F(StartUpOnScreen, TheMainMenuShowsTheHudBarWithItsTitle) {
    prefs::set_int("PlayedIntro", 1);  // past the intro, which a first launch shows in the menu's place
    agree_to_terms();
    ASSERT_TRUE(sim.run_until([] { return scenes::active()->name() == "MainMenu"; }, 15.0));
    sim.step();
    auto pic = shoot("menu.png");
    ASSERT_TRUE(pic);
    const auto top = shots::crop(*pic, 0, 0, 640, 70, 2, shots::path_for(sim, "menu-top.png"));
    std::string read = shots::read_text(top, "--psm 11");
    EXPECT_NE(read.find("Welcome"), std::string::npos) << read;
    EXPECT_EQ(read.find("Back"), std::string::npos) << read;
}

TEST_F(StartUpOnScreen, ALevelShowsTheHudsPowerBarWithoutTheMenusBackButton) {
    agree_to_terms();
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("Gameplay", &error)) << error;
    sim.run_for(1.0);
    ASSERT_TRUE(Camera::main());
    Camera::main()->set_pixel_size(kWidth, kHeight);
    auto pic = shoot("level.png");
    ASSERT_TRUE(pic);
    // The power bar (its own row under the window title) read by itself: over the city the words would
    // drown in the picture. Then the top of the screen without the menu's back button.
    const auto bar = shots::crop(*pic, 132, 65, 264, 30, 3, shots::path_for(sim, "level-power.png"));
    std::string read = shots::read_text(bar, "--psm 7");
    EXPECT_NE(read.find("Power"), std::string::npos) << read;
    const auto top = shots::crop(*pic, 0, 0, kWidth, 110, 2, shots::path_for(sim, "level-top.png"));
    read = shots::read_text(top, "--psm 11");
    EXPECT_EQ(read.find("Back"), std::string::npos) << "no way back to the menu from the bar in a level";

    // The fuel under the bar: a new player's 100. The bar is the player's health: full at the start,
    // then filled to the share left after a blow.
    GameObject* fuel = shots::widget("PermanentUI/Canvas/Hud/HudPanel/PowerPanel/FuelText");
    ASSERT_TRUE(fuel);
    read = shots::read_widget(*pic, fuel, kWidth, kHeight, shots::path_for(sim, "level-fuel.png"), 4, 3);
    EXPECT_NE(read.find("Fuel 100"), std::string::npos) << read;
    auto* player = PlayerLocation::Character();
    auto* character = player ? player->get_component<CharacterController>() : nullptr;
    ASSERT_TRUE(character);
    character->health = character->max_health * 0.4f;
    sim.step();
    auto hurt = shoot("level-hurt.png");
    ASSERT_TRUE(hurt);
    auto power = ui::screen_box(shots::widget("PermanentUI/Canvas/Hud/HudPanel/PowerPanel"));
    ASSERT_TRUE(power);
    const auto at = [&](const Texture& picture, float share) {
        return picture.pixel(static_cast<int>(power->rect.x0 + share * (power->rect.x1 - power->rect.x0)),
                             kHeight - static_cast<int>(power->rect.y0 + 6));  // below the label
    };
    const auto orange = [](Rgba8 c) { return c.r > 200 && c.g > 100 && c.g < 180 && c.b < 60; };
    EXPECT_TRUE(orange(at(*pic, 0.9f))) << "full at the start";
    EXPECT_TRUE(orange(at(*hurt, 0.2f))) << "the health left";
    EXPECT_FALSE(orange(at(*hurt, 0.7f))) << "the health lost";
}

// The start scene's counters stay in sight while a level is played; its pause and level-complete
// panels lie over them, dimming them with the rest of the picture behind their titles.
TEST_F(StartUpOnScreen, ALevelsPauseAndCompletePanelsShowOverTheCounters) {
    agree_to_terms();
    prefs::set_int("Coins", 4321);
    prefs::set_int("TutorialComplete", 1);  // normal play: the first-run tutorial is behind the player
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("Gameplay", &error)) << error;
    sim.run_for(1.5);  // the counter runs up to the balance
    ASSERT_TRUE(Camera::main());
    Camera::main()->set_pixel_size(kWidth, kHeight);
    GameObject* coins = shots::widget("PermanentUI/Canvas/CoinsText");
    ASSERT_TRUE(coins);
    // The counter's rectangle on the picture (pixels from the top left) and its brightest pixel: its
    // white digits, or what shows of them through a panel over them.
    auto box = ui::screen_box(coins);
    ASSERT_TRUE(box);
    const int x0 = static_cast<int>(box->rect.x0), x1 = static_cast<int>(box->rect.x1);
    const int y0 = kHeight - static_cast<int>(box->rect.y1), y1 = kHeight - static_cast<int>(box->rect.y0);
    auto brightest = [&](const Texture& pic) {
        float most = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba8 c = pic.pixel(x, y);
                most = std::max(most, 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b);
            }
        return most;
    };

    auto playing = shoot("level-playing.png");
    ASSERT_TRUE(playing);
    EXPECT_GT(brightest(*playing), 235);
    // Over the striped buildings the digits read only as digits.
    const auto digits = shots::crop(*playing, x0, y0, x1 - x0, y1 - y0, 3, shots::path_for(sim, "level-coins.png"));
    const std::string balance = shots::read_text(digits, "--psm 7 -c tessedit_char_whitelist=0123456789");
    EXPECT_NE(balance.find("4321"), std::string::npos) << balance;

    // A panel over the counters: the counter dimmed with the city behind the panel's readable title.
    auto covers_the_counter = [&](const std::string& panel, const std::string& title) {
        GameObject* shown = shots::widget("MissionPanels/" + panel);
        ASSERT_TRUE(shown && shown->active_in_hierarchy()) << panel;
        auto pic = shoot("level-" + panel + ".png");
        ASSERT_TRUE(pic);
        EXPECT_LT(brightest(*pic), 120) << "the counter lies under " << panel;
        const std::string read = shots::read_widget(*pic, shots::widget("MissionPanels/" + panel + "/Title"), kWidth,
                                                    kHeight, shots::path_for(sim, "level-" + panel + "-title.png"));
        EXPECT_NE(read.find(title), std::string::npos) << read;
    };
    // The pause button as a player presses it; the level's end as its manager shows it.
    ASSERT_TRUE(shots::click_widget(sim, shots::widget("MissionCanvas/GameplayUi/PauseButton"), kHeight));
    covers_the_counter("PausePanel", "Paused");
    auto* panels = find_object_of_type<UIManager>();
    ASSERT_TRUE(panels);
    panels->UIHandler(UIState::levelComplete);
    sim.step();
    covers_the_counter("LevelCompletePanel", "Level complete");
}
