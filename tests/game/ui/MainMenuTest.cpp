#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/packages/controls/UiPointerDriver.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ui/MainMenuManager.hpp"

using engine::testing::Sim;

// Coming home from a paused level (its home button leaves the time scale at 0), the menu runs again,
// and its play button, pressed with the pointer, leads on to the mode selection, where space
// combat is one of the ways on.
TEST(MainMenu, StartsAtTimeScaleOneAndItsPlayButtonOpensTheModeSelection) {
    Sim sim;
    engine::UiPointerDriver widgets(sim.runtime());
    engine::time::set_time_scale(0);
    engine::prefs::set_int("PlayedIntro", 1);  // a returning player, past the intro
    ASSERT_TRUE(sim.runtime().scenes().load_now("MainMenu"));
    sim.step();
    EXPECT_EQ(engine::time::time_scale(), 1.0f);
    auto* menu = engine::find_object_of_type<MainMenuManager>();
    ASSERT_TRUE(menu && menu->loadingPanel);
    EXPECT_FALSE(menu->loadingPanel->active_self());

    auto* play = menu->transform()->find("Pages/mainMenu/PlayButton");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->game_object()->get_component_in_children<engine::ui::Text>()->text(), "PLAY");
    auto click = [&](engine::Transform* button) {
        auto box = engine::ui::screen_box(button->game_object());
        ASSERT_TRUE(box);
        engine::input::feed_pointer_move((box->rect.x0 + box->rect.x1) / 2,
                                         1080 - (box->rect.y0 + box->rect.y1) / 2);
        engine::input::feed_pointer_button(0, true);
        sim.step();
        engine::input::feed_pointer_button(0, false);
        sim.step();
    };
    click(play);
    EXPECT_FALSE(play->game_object()->active_in_hierarchy());
    auto* modes = menu->transform()->find("Pages/modeSelection");
    ASSERT_TRUE(modes);
    EXPECT_TRUE(modes->game_object()->active_in_hierarchy());

    // The space combat mission is one of the modes: its button shows the loading screen and loads it.
    auto* space = modes->find("SpaceCombat");
    ASSERT_TRUE(space);
    EXPECT_EQ(space->game_object()->get_component_in_children<engine::ui::Text>()->text(), "SPACE COMBAT");
    click(space);
    EXPECT_TRUE(menu->loadingPanel->active_self());
    for (int i = 0; i < 30 && sim.runtime().scenes().active()->name() != "SpaceCombat"; ++i) sim.step();
    EXPECT_EQ(sim.runtime().scenes().active()->name(), "SpaceCombat");
}
