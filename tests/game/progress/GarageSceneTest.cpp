#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/packages/controls/UiPointerDriver.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/progress/GarageRotationScript.hpp"
#include "game/progress/VantaSelectorManager.hpp"

using engine::testing::Sim;

// The packaged garage: four cars on the turntable, the first free, the arrows step, coins unlock.
TEST(GarageScene, ShowsTheCarsWithLocksAndPricesAndUnlocksWithCoins) {
    Sim sim;
    engine::prefs::set_int(PrefKeys::Coins, 1500);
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
    EXPECT_EQ(carousel->buyButtonPriceText->text(), "1000");
    carousel->unlockByCoinsButton->click();
    EXPECT_EQ(engine::prefs::get_int(PrefKeys::Coins, 0), 500);
    EXPECT_FALSE(carousel->lockSprite->active_self());
    next->click();
    EXPECT_EQ(carousel->buyButtonPriceText->text(), "2500");
    carousel->unlockByCoinsButton->click();
    EXPECT_TRUE(carousel->isLocked()) << "500 coins do not buy a 2500 car";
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
    click(960, 995);  // "Select", bottom centre
    EXPECT_EQ(carousel->IndexSelected, 0);
    EXPECT_FALSE(carousel->game_object()->active_self());
}
