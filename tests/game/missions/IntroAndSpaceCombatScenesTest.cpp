/*
 * Loads the real MainMenu, SpaceCombat and Start scenes and plays through them as a new player
 * would. The first two tests find the scene's manager, let simulated time pass, press the real
 * buttons and end when the next scene is active. The last compares screen rectangles to see that
 * the mission's texts do not cover the interface that persists from the start scene.
 */
#include <gtest/gtest.h>

#include "engine/anim/PlayableDirector.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/missions/SpaceCombatMissionManager.hpp"
#include "game/missions/StartVideoHandler.hpp"

using engine::testing::Sim;

namespace {

// Looks at the whole log kept by the Sim. ADD_FAILURE does not stop the test, so every offending
// line is reported.
void expect_no_warnings(const Sim& sim) {
    for (const auto& line : sim.logs())
        if (line.level != engine::log::Level::Info) ADD_FAILURE() << line.text;
}

}  // namespace

TEST(IntroScene, TheMainMenusIntroShowsSubtitlesAndItsSkipLeadsANewPlayerToTheSpaceCombat) {
    Sim sim;
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("MainMenu", &error)) << error;
    sim.frames(2);
    auto* handler = engine::find_object_of_type<StartVideoHandler>();
    ASSERT_NE(handler, nullptr);
    // A first launch: the intro in place of the main page.
    EXPECT_FALSE(handler->mainMenu->active_in_hierarchy());
    EXPECT_TRUE(handler->cutsceneParent->active_self());
    sim.run_for(2);
    auto* subtitle = handler->cutsceneParent->get_component_in_children<engine::ui::Text>();
    ASSERT_NE(subtitle, nullptr);
    EXPECT_FALSE(subtitle->text().empty());
    EXPECT_FLOAT_EQ(subtitle->color().a, 1);

    // click() reports whether the button took the press, so a disabled or missing handler state
    // cannot pass unnoticed. The skip leads to the dialog, not back to the main page.
    ASSERT_TRUE(handler->skipButton->get_component<engine::ui::Button>()->click());
    EXPECT_FALSE(handler->cutsceneParent->active_self());
    EXPECT_TRUE(handler->dialogPanel->active_self());
    EXPECT_FALSE(handler->mainMenu->active_self());

    ASSERT_TRUE(handler->dialogPanel->get_component_in_children<engine::ui::Button>()->click());
    // The scene change is not expected within the click itself; a few frames pass before the
    // active scene is read.
    sim.frames(3);
    ASSERT_NE(engine::scenes::active(), nullptr);
    EXPECT_EQ(engine::scenes::active()->name(), "SpaceCombat");
}

TEST(SpaceCombatScene, FiveRaidersFallToTheCutsceneAndTheCompletePanelLeadsHome) {
    Sim sim;
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("SpaceCombat", &error)) << error;
    auto* manager = engine::find_object_of_type<SpaceCombatMissionManager>();
    ASSERT_NE(manager, nullptr);
    // The fifth kill falls between 10 and 11 s, so stopping at 10 s shows the state just before
    // it: four kills and no PlayedIntro key yet.
    sim.run_for(10);
    EXPECT_EQ(manager->EnemiesKilled(), 4);
    // Both guns are firing, and their bolts go after 2 s.
    const auto bolts = engine::find_objects_of_type<engine::Rigidbody>().size();
    EXPECT_GE(bolts, 4u);
    EXPECT_LE(bolts, 9u);
    EXPECT_FALSE(engine::prefs::has_key("PlayedIntro"));
    sim.run_for(1);
    EXPECT_EQ(manager->EnemiesKilled(), 5);
    EXPECT_EQ(engine::prefs::get_int("PlayedIntro"), 1);
    EXPECT_FALSE(manager->modeCompletePanel->active_self());
    // The panel is still hidden at 11 s, when the fifth raider is down, and must be up by 14 s.
    sim.run_for(3);
    ASSERT_TRUE(manager->modeCompletePanel->active_self());
    EXPECT_TRUE(engine::find_objects_of_type<engine::Rigidbody>().empty())
        << "the guns stopped with the cutscene";
    // Checked before the button is pressed, so only the combat scene's own messages count.
    expect_no_warnings(sim);

    ASSERT_TRUE(manager->modeCompletePanel->get_component_in_children<engine::ui::Button>()->click());
    EXPECT_TRUE(manager->loadingPanel->active_self());
    sim.frames(3);
    EXPECT_EQ(engine::scenes::active()->name(), "MainMenu");
}

// The mission's title and objective stand under the start scene's counters and shop button, which stay
// on screen in every scene.
TEST(SpaceCombatScene, ItsTitleAndObjectiveLeaveTheCountersFree) {
    Sim sim;
    std::string error;
    // Loaded first because it brings in PermanentUI, which stays when SpaceCombat replaces the
    // scene.
    ASSERT_TRUE(sim.runtime().scenes().load_now("Start", &error)) << error;
    sim.step();
    ASSERT_TRUE(sim.runtime().scenes().load_now("SpaceCombat", &error)) << error;
    sim.run_for(0.5);
    // Splits the path at its first slash: "PermanentUI/Canvas/CoinsText" looks up the root
    // "PermanentUI" and then "Canvas/CoinsText" below it. A missing or hidden object records a
    // failure and yields an empty rectangle, so the loop goes on.
    auto box = [](const std::string& path) {
        auto slash = path.find('/');
        engine::GameObject* root = engine::GameObject::find(path.substr(0, slash));
        engine::Transform* t = root ? root->transform()->find(path.substr(slash + 1)) : nullptr;
        EXPECT_TRUE(t && t->game_object()->active_in_hierarchy()) << path;
        auto b = t ? engine::ui::screen_box(t->game_object()) : std::nullopt;
        return b ? b->rect : engine::ui::Quad{};
    };
    for (const char* text : {"CombatCanvas/Title", "CombatCanvas/Objective"}) {
        const auto t = box(text);
        for (const char* counter : {"PermanentUI/Canvas/CoinsLabel", "PermanentUI/Canvas/CoinsText",
                                    "PermanentUI/Canvas/GemsLabel", "PermanentUI/Canvas/GemsText",
                                    "PermanentUI/Canvas/ShopButton"}) {
            const auto c = box(counter);
            // Two rectangles overlap only if they do so on both axes. The comparisons are strict,
            // so touching edges pass: with x from 0 to 10 and from 10 to 20, 10 < 10 is false.
            EXPECT_FALSE(t.x0 < c.x1 && c.x0 < t.x1 && t.y0 < c.y1 && c.y0 < t.y1) << text << " over " << counter;
        }
    }
}
