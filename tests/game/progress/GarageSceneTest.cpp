#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/packages/controls/UiPointerDriver.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/media/Camera.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/progress/CoinsAndGemsUI.hpp"
#include "game/progress/GarageRotationScript.hpp"
#include "game/progress/ShopScript.hpp"
#include "game/progress/VantaSelectorManager.hpp"

using engine::testing::Sim;

// The packaged garage: four cars on the turntable, the first free, the arrows step, coins unlock.
TEST(GarageScene, ShowsTheCarsWithLocksAndPricesAndUnlocksWithCoins) {
    Sim sim;
    engine::prefs::set_int(PrefKeys::Coins, 2000);
    sim.runtime().scenes().load_now("Garage");
    sim.step();
    auto* carousel = engine::find_object_of_type<VantaSelectorManager>();
    ASSERT_TRUE(carousel);
    ASSERT_EQ(carousel->Items.size(), 4u);
    ASSERT_TRUE(carousel->unlockByCoinsButton && carousel->buyButtonPriceText && carousel->normalSelectButton);
    EXPECT_TRUE(engine::find_object_of_type<GarageRotationScript>());
    EXPECT_TRUE(carousel->normalSelectButton->active_self());
    EXPECT_FALSE(carousel->unlockByCoinsButton->game_object()->active_self());

    auto* next = carousel->selectorMenu->transform()->find("Next")->game_object()->get_component<engine::ui::Button>();
    ASSERT_TRUE(next);
    next->click();
    EXPECT_EQ(carousel->IndexSelected, 1);
    EXPECT_TRUE(carousel->lockSprite->active_self());
    EXPECT_EQ(carousel->buyButtonPriceText->text(), "1500");
    carousel->unlockByCoinsButton->click();
    EXPECT_EQ(engine::prefs::get_int(PrefKeys::Coins, 0), 500);
    EXPECT_FALSE(carousel->lockSprite->active_self());
    next->click();
    EXPECT_EQ(carousel->buyButtonPriceText->text(), "3000");
    carousel->unlockByCoinsButton->click();
    EXPECT_TRUE(carousel->isLocked()) << "500 coins do not buy a 3000 car";
}

// A click on empty space steps (left half back, right half on); a press on a widget is the widget's
// alone: "Select" confirms the shown car and the carousel does not step.
TEST(GarageScene, ClicksOnEmptySpaceStepAndPressesOnWidgetsAreTheirs) {
    Sim sim;
    engine::UiPointerDriver widgets(sim.runtime());  // the window's pointer to the widgets
    sim.runtime().scenes().load_now("Garage");
    sim.step();
    auto* carousel = engine::find_object_of_type<VantaSelectorManager>();
    ASSERT_TRUE(carousel);
    auto click = [&](float x, float y) {
        engine::input::feed_pointer_move(x, y);
        sim.step();
        engine::input::feed_pointer_button(0, true);
        sim.step();
        engine::input::feed_pointer_button(0, false);
        sim.step();
    };
    click(200, 300);  // open sky on the left
    EXPECT_EQ(carousel->IndexSelected, 3);
    click(1700, 300);
    EXPECT_EQ(carousel->IndexSelected, 0);
    click(480, 995);  // the cars' "Select", bottom centre of the left half
    EXPECT_EQ(carousel->IndexSelected, 0);
    EXPECT_FALSE(carousel->game_object()->active_self());
}

namespace {

GarageRotationScript* turntable(const char* name) {
    engine::GameObject* go = engine::GameObject::find(name);
    return go ? go->get_component<GarageRotationScript>() : nullptr;
}

VantaSelectorManager* carousel_of(const char* turntable_name) {
    auto* t = turntable(turntable_name);
    return t ? t->game_object()->get_component_in_children<VantaSelectorManager>(false) : nullptr;
}

}  // namespace

// A drag over the shown car turns the cars' turntable by the drag (the "Horizontal" axis carries it),
// while the robots' turntable beside it keeps its slow spin.
TEST(GarageScene, DraggingOverACarTurnsItsTurntableByTheDrag) {
    Sim sim;
    engine::UiPointerDriver widgets(sim.runtime());
    sim.runtime().scenes().load_now("Garage");
    sim.step();
    auto* cars = turntable("Garage");
    auto* robots = turntable("RobotGarage");
    ASSERT_TRUE(cars && robots);
    sim.run_for(0.5);
    const engine::Vec3 car = engine::Camera::main()->world_to_screen_point(
        carousel_of("Garage")->Items[0]->position() + engine::Vec3{0, 0.8f, 0});
    const float x = car.x, y = 1080 - car.y;  // the window's pixels count from the top
    engine::input::feed_pointer_move(x, y);
    engine::input::feed_pointer_button(0, true);
    sim.step();
    const float carsBefore = cars->x, robotsBefore = robots->x;
    for (int k = 1; k <= 10; ++k) {
        engine::input::feed_pointer_move(x + 20.0f * k, y);
        sim.step();
    }
    sim.step();
    EXPECT_TRUE(cars->isDrag);
    EXPECT_FALSE(robots->isDrag);
    // 200 pixels at 0.1 a pixel, times 60 degrees a second for a sixtieth of a second: 20 degrees,
    // less the few frames of slow spin before the drag began.
    EXPECT_NEAR(cars->x, carsBefore - 20, 1.0);
    EXPECT_NEAR(robots->x, robotsBefore + 10 * 11 / 60.0f, 0.05);
    engine::input::feed_pointer_button(0, false);
    sim.step();
    EXPECT_FALSE(cars->isDrag);
    EXPECT_EQ(carousel_of("Garage")->IndexSelected, 0) << "a drag is no click";
}

// Reached from the start scene, as the program does: the robots stand beside the cars, the robot
// carousel is the shop's robotSelector, and an unlock runs the coin counter down to the new balance.
TEST(GarageScene, TheRobotCarouselSitsBesideTheCarsAndIsTheShopsRobotSelector) {
    Sim sim;
    engine::prefs::set_int(PrefKeys::Coins, 2700);
    sim.runtime().scenes().load_now("Start");
    sim.step();
    sim.runtime().scenes().load_now("Garage");
    sim.step();
    auto* robots = carousel_of("RobotGarage");
    auto* cars = carousel_of("Garage");
    ASSERT_TRUE(robots && cars);
    EXPECT_TRUE(robots->isRobotSelection);
    ASSERT_EQ(robots->Items.size(), 4u);
    EXPECT_GT(robots->transform()->position().x, cars->transform()->position().x);
    auto* shop = engine::find_object_of_type<ShopScript>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->shopUI.robotSelector.get(), robots);

    robots->Pressed(true);
    EXPECT_EQ(robots->buyButtonPriceText->text(), "2000");
    robots->unlockByCoinsButton->click();
    EXPECT_FALSE(robots->isLocked());
    sim.run_for(1.1);
    auto* counters = engine::find_object_of_type<CoinsAndGemsUI>();
    ASSERT_TRUE(counters && counters->coinsText);
    EXPECT_EQ(counters->coinsText->text(), "700");
}

// The main menu's garage button opens the menu's own garage page; the Garage scene's menu button
// leads to the main menu.
TEST(GarageScene, TheMainMenusGarageButtonOpensItAndItsMenuButtonLeadsBack) {
    Sim sim;
    engine::prefs::set_int("PlayedIntro", 1);  // a returning player's menu, without the intro
    sim.runtime().scenes().load_now("MainMenu");
    sim.step();
    auto* button = engine::GameObject::find("MenuCanvas")->transform()->find("Pages/mainMenu/BottomBar/Garage");
    ASSERT_TRUE(button);
    button->game_object()->get_component<engine::ui::Button>()->click();
    sim.frames(2);
    auto* page = engine::GameObject::find("MenuCanvas")->transform()->find("Pages/garagePanel");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->game_object()->active_in_hierarchy());
    sim.runtime().scenes().load_now("Garage");
    sim.step();
    engine::GameObject::find("Menu")->get_component<engine::ui::Button>()->click();
    sim.frames(2);
    EXPECT_EQ(engine::scenes::active()->name(), "MainMenu");
}
