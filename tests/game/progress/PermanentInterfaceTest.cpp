/*
 * Checks the permanent interface from its scene data up to its behaviour at run time. The first
 * test compares the fragment file with the copy inside the start scene. The second loads the
 * fragment alone into a simulated runtime, wakes it, and then drives the coin and gem counters,
 * the shop and the unlock popup through their public members. The order matters there: balances
 * are stored before the load, and another scene is loaded only at the end to see what survives.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/storage/Documents.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/progress/CoinsAndGemsUI.hpp"
#include "game/progress/ShopScript.hpp"
#include "game/progress/TimerForUnlocking.hpp"
#include "game/progress/UnlockItemManager.hpp"
#include "game/ui/PermenentUIPanelHandler.hpp"

using Json = nlohmann::ordered_json;
using engine::testing::Sim;

namespace {

Json readJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a missing or malformed file gives a discarded value, which then fails
    // the is_array check in the test.
    return Json::parse(text.str(), nullptr, false);
}

}  // namespace

// The start scene carries the permanent interface exactly as its fragment has it.
TEST(PermanentInterface, TheStartSceneCarriesTheFragment) {
    Sim sim;
    const Json fragment = readJson(engine::paths::asset("scenes/fragments/permanent_ui.json"));
    const Json start = readJson(engine::paths::asset("scenes/Start.json"));
    // Guards the access to fragment[0] below.
    ASSERT_TRUE(fragment.is_array() && fragment.size() == 1u);
    bool found = false;
    for (const auto& object : start["objects"])
        if (object["name"] == "PermanentUI") {
            found = true;
            // The JSON type keeps keys in file order, so a different order of keys counts as a
            // difference too.
            EXPECT_EQ(object, fragment[0]);
        }
    // Without this the test would pass on a scene that has no such object, since nothing would
    // have been compared.
    EXPECT_TRUE(found);
}

// Loaded, it shows the balances, opens and closes the shop, keeps the popup closed and outlives the
// scene it came with.
TEST(PermanentInterface, LoadsWiredAndStaysAcrossSceneLoads) {
    Sim sim;
    engine::prefs::set_int(PrefKeys::Coins, 1500);
    engine::prefs::set_int(PrefKeys::Gems, 3);
    const std::string file = engine::paths::asset("scenes/fragments/permanent_ui.json");
    auto& rt = sim.runtime();
    rt.begin_building();
    std::string error;
    // The fragment is a bare array of objects, so it is wrapped under "objects" to form a scene
    // document.
    const bool ok = engine::documents::load_scene_text(Json{{"objects", readJson(file)}}.dump(), file,
                                                       *rt.scenes().active(), &error);
    rt.end_building();
    ASSERT_TRUE(ok) << error;
    // Roots are woken only after building has ended, when all the objects of the fragment exist;
    // the step then runs one frame before anything is checked.
    for (auto* root : rt.scenes().active()->root_game_objects()) rt.wake(root);
    sim.step();

    auto* counters = engine::find_object_of_type<CoinsAndGemsUI>();
    ASSERT_TRUE(counters && counters->coinsText && counters->gemsText);
    EXPECT_EQ(counters->coinsText->text(), "1500");
    EXPECT_EQ(counters->gemsText->text(), "3");

    auto* shop = engine::find_object_of_type<ShopScript>();
    ASSERT_TRUE(shop && shop->shopUI.shopPanel);
    ASSERT_EQ(shop->shopUI.shopButtons.size(), 2u);
    EXPECT_FALSE(shop->shopUI.shopPanel->active_self());
    // The shop button is up from the main menu on, not under the start scene's terms panel.
    auto* ui = PermenentUIPanelHandler::Instance();
    ASSERT_TRUE(ui);
    EXPECT_FALSE(shop->shopUI.shopButtons[0]->game_object()->active_self());
    // Called directly to announce the main menu without loading that scene.
    ui->sceneChanged("MainMenu");
    for (const auto& b : shop->shopUI.shopButtons) {
        ASSERT_TRUE(b);
        auto* button = b->get_component<engine::ui::Button>();
        ASSERT_TRUE(button);
        button->click();
        // Whatever the order of the two buttons, the panel must be open after the one of type OPEN
        // and closed after the other.
        EXPECT_EQ(shop->shopUI.shopPanel->active_self(), b->shopBtnType == ShopBtnType::OPEN);
    }

    auto* popup = engine::find_object_of_type<UnlockItemManager>();
    ASSERT_TRUE(popup && popup->rootPanel && popup->carPanel && popup->windowTitle && popup->carFillBarD);
    EXPECT_EQ(popup->allCars.size(), 4u);
    EXPECT_FALSE(popup->rootPanel->active_self());
    bool answer = false;
    // The callback writes to a local through a reference, so the popup has to answer before the
    // test ends. Since answer starts as false, true proves that the unlock button reached the
    // callback.
    popup->showCarPanelWithModel("car1", [&](bool yes) { answer = yes; });
    EXPECT_TRUE(popup->carPanel->active_self());
    popup->unlockButtonPressed();
    EXPECT_TRUE(answer);

    ASSERT_TRUE(TimerForUnlocking::instance.get());
    // Switches to another scene; the timer and the counters must still be found after the next
    // step.
    rt.scenes().load_now("Elsewhere");
    sim.step();
    EXPECT_TRUE(TimerForUnlocking::instance.get());
    EXPECT_TRUE(engine::find_object_of_type<CoinsAndGemsUI>());
}
