/*
 * Exercises GameStateController on a property list held in memory and on the state file its
 * changes write. Most tests build a root, hand it to controllerFor, make a change and then compare
 * the getters, the root and the file as read back by savedState. Saving goes through a
 * GlobalDataHandler, so tests that expect a file add one to the Sim first, and the last test
 * leaves it out to see what happens. The remaining cases cover number limits, missing or damaged
 * entries and empty keys.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/testing/Sim.hpp"
#include "game/progress/GameStateController.hpp"
#include "game/progress/GlobalDataHandler.hpp"
#include "game/progress/PListManager.hpp"
#include "tests/game/progress/GameStateTestSupport.hpp"

using engine::testing::Sim;

namespace {

// The smallest state with both balances and both dictionaries; fuel is fixed at 10. The equipped
// entries are left out, so they start as absent.
PListDict stateWith(std::int32_t money) {
    PListDict root = make_plist_dict();
    (*root)["money"] = money;
    (*root)["fuel"] = 10;
    (*root)["isBought"] = make_plist_dict();
    (*root)["unlockedLevels"] = make_plist_dict();
    return root;
}

// The controller shares the root instead of copying it: tests write to the root after this call
// and the getters see it, and the controller's own changes appear in the root.
GameStateController controllerFor(const PListDict& root) {
    GameStateController controller;
    controller.Init();
    controller.assignStateModel(root);
    return controller;
}

// Parses the file anew on every call, so it shows what was really written and not what the
// controller holds in memory.
PListDict savedState(const Sim& sim) {
    PListDict saved;
    EXPECT_TRUE(PListManager::ParsePListFile(state_test::stateFilePath(sim), saved));
    return saved;
}

// A missing entry or one of another kind gives a new empty dictionary, so callers can ask for its
// size or contents without a null check. Anything written to that substitute would not reach the
// state.
PListDict dictAt(const PListDict& dict, const std::string& key) {
    const auto it = dict->find(key);
    const PListDict* inner = it == dict->end() ? nullptr : it->second.as<PListDict>();
    return inner ? *inner : make_plist_dict();
}

// Null when the entry is missing or is not text. The pointer reaches into the dictionary, so with
// a temporary such as savedState(sim) it may be used only within the same expression.
const std::string* textAt(const PListDict& dict, const std::string& key) {
    const auto it = dict->find(key);
    return it == dict->end() ? nullptr : it->second.as<std::string>();
}

TEST(GameStateTemplate, CopyingTheTemplateAgainReplacesSavedProgress) {
    Sim sim;
    GlobalDataHandler* handler = state_test::loadTemplateState(sim);
    ASSERT_TRUE(handler);
    GameStateController controller = controllerFor(handler->gameStateTable);
    const int startMoney = controller.getCurrentCoins();
    controller.addToCoins(250);
    controller.buyThisItem("vehicle_4");
    // Takes the number alone; the key "vehicle_4" is put together by the controller.
    controller.setEquippedCar("4");
    EXPECT_EQ(*savedState(sim)->at("money").as<std::int32_t>(), startMoney + 250);

    sim.restart();  // a later launch that resets the progress
    handler = sim.add<GlobalDataHandler>("Data");
    ASSERT_TRUE(state_test::run(sim, handler->copyGameStateFileToPersistentData()));
    ASSERT_TRUE(state_test::run(sim, handler->parseGameStateData()));
    GameStateController fresh = controllerFor(handler->gameStateTable);
    EXPECT_EQ(fresh.getCurrentCoins(), startMoney);
    EXPECT_FALSE(fresh.isItemBought("vehicle_4"));
    EXPECT_EQ(fresh.getEquippedCarKey(false), "");
    // The entry must be gone from the file, not just empty, which shows that the copy replaced the
    // old state and did not merge with it.
    EXPECT_FALSE(savedState(sim)->contains("equippedCar"));
}

// There is no floor at zero, so 30 - 50 gives -20, but results stop at the limits of a 32-bit
// integer. The top minus 5 plus 100 would be 95 too high and stays at the top; the bottom is
// handled the same way.
TEST(GameStateController, BalancesAddWithoutFloorAndStayWithinTheFilesIntegers) {
    struct Case {
        const char* what;
        std::int32_t money;
        int addition;
        std::int32_t expected;
    } cases[] = {
        {"spending below zero", 30, -50, -20},
        {"earning", 100, 25, 125},
        {"past the top", std::numeric_limits<std::int32_t>::max() - 5, 100,
         std::numeric_limits<std::int32_t>::max()},
        {"past the bottom", std::numeric_limits<std::int32_t>::min() + 5, -100,
         std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        Sim sim;
        sim.add<GlobalDataHandler>("Data");
        GameStateController controller = controllerFor(stateWith(c.money));
        controller.addToCoins(c.addition);
        EXPECT_EQ(controller.getCurrentCoins(), c.expected) << c.what;
        // The file is checked as well as the getter, so a value limited only in memory would fail.
        EXPECT_EQ(*savedState(sim)->at("money").as<std::int32_t>(), c.expected) << c.what;
    }
}

TEST(GameStateController, AddingNitroSavesAndAsksTheHudToRedraw) {
    Sim sim;
    sim.add<GlobalDataHandler>("Data");
    GameStateController controller = controllerFor(stateWith(0));
    int redraws = 0;
    // The check runs inside the callback, so it sees the file at the moment of the request: 10 + 5
    // must already be stored as 15. The counter proves that the callback ran, and ran once.
    GameStateController::hudRefreshRequested.subscribe([&] {
        ++redraws;
        EXPECT_EQ(*savedState(sim)->at("fuel").as<std::int32_t>(), 15);  // saved first
    });
    controller.addToNitro(5);
    EXPECT_EQ(controller.getCurrentNitro(), 15);
    EXPECT_EQ(redraws, 1);
}

// With true the getter drops everything up to the first underscore: "vehicle_3" gives "3" and
// "robot_mk_2" gives "mk_2". A key without an underscore, such as "prototype", is given whole.
TEST(GameStateController, EquippingKeepsOneEntryAndTheIndexIsThePartAfterTheFirstUnderscore) {
    Sim sim;
    sim.add<GlobalDataHandler>("Data");
    PListDict root = stateWith(0);
    GameStateController controller = controllerFor(root);
    EXPECT_EQ(controller.getEquippedCarKey(true), "");  // absent until first equipped

    controller.setEquippedCar("3");
    // Equipping the same car again must leave one plain key, neither failing nor adding to the
    // text.
    controller.setEquippedCar("3");
    EXPECT_EQ(controller.getEquippedCarKey(false), "vehicle_3");
    EXPECT_EQ(controller.getEquippedCarKey(true), "3");
    EXPECT_EQ(*textAt(savedState(sim), "equippedCar"), "vehicle_3");

    controller.setEquippedRobot("12");
    EXPECT_EQ(controller.getEquippedRobotKey(true), "12");
    (*root)["equippedRobot"] = "robot_mk_2";
    // This key was written straight into the root, because it has a second underscore that tells
    // the first one from the last.
    EXPECT_EQ(controller.getEquippedRobotKey(true), "mk_2");
    (*root)["equippedRobot"] = "prototype";
    EXPECT_EQ(controller.getEquippedRobotKey(true), "prototype");
}

TEST(GameStateController, BuyingAnItemAlreadyBoughtChangesNothingButStillSaves) {
    Sim sim;
    sim.add<GlobalDataHandler>("Data");
    PListDict root = stateWith(0);
    GameStateController controller = controllerFor(root);
    controller.buyThisItem("robot_2");
    EXPECT_TRUE(controller.isItemBought("robot_2"));
    EXPECT_FALSE(controller.isItemBought("robot_"));  // exact text only
    EXPECT_EQ(*textAt(dictAt(savedState(sim), "isBought"), "robot_2"), "robot_2");

    // The file is removed so that its return can only come from the second purchase, which adds no
    // entry but must still save.
    std::filesystem::remove(state_test::stateFilePath(sim));
    controller.buyThisItem("robot_2");
    EXPECT_EQ(dictAt(root, "isBought")->size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(state_test::stateFilePath(sim)));

    controller.unlockThisLevel("2-3");
    // An unlocked level holds the text "true", whereas a bought item holds its own key.
    EXPECT_EQ(*textAt(dictAt(savedState(sim), "unlockedLevels"), "2-3"), "true");
}

// On an empty root the getters answer 0, empty text or false, and each change creates the entry it
// needs, so adding 40 coins to nothing gives 40.
TEST(GameStateController, AStateWithoutItsEntriesGetsThemFromTheFirstChange) {
    Sim sim;
    sim.add<GlobalDataHandler>("Data");
    PListDict root = make_plist_dict();
    GameStateController controller = controllerFor(root);
    // The key and "not" run together in the logged text, so the expected text has to do the same.
    EXPECT_TRUE(sim.logged("Key : isBoughtnot found when parsing some table"));
    EXPECT_EQ(controller.getCurrentCoins(), 0);
    EXPECT_EQ(controller.getCurrentNitro(), 0);
    EXPECT_EQ(controller.getCurrentlySelectedLevel(), "");
    EXPECT_FALSE(controller.isItemBought("vehicle_1"));

    controller.addToCoins(40);
    controller.buyThisItem("vehicle_1");
    controller.unlockThisLevel("1-2");
    EXPECT_EQ(controller.getCurrentCoins(), 40);
    EXPECT_TRUE(controller.isItemBought("vehicle_1"));
    const PListDict saved = savedState(sim);
    EXPECT_EQ(*saved->at("money").as<std::int32_t>(), 40);
    EXPECT_TRUE(dictAt(saved, "isBought")->contains("vehicle_1"));
    EXPECT_TRUE(dictAt(saved, "unlockedLevels")->contains("1-2"));
}

// Each case puts a value of another kind under one key and then tries the change that would touch
// it. The value must stay equal, no file may appear and the log must name the key.
TEST(GameStateController, AnEntryOfTheWrongKindIsNeverOverwritten) {
    struct Case {
        const char* what;
        const char* key;
        PListValue damaged;
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        void (*change)(GameStateController&);
    } cases[] = {
        {"money as text", "money", "100", [](GameStateController& c) { c.addToCoins(5); }},
        {"fuel as a list", "fuel", make_plist_list(), [](GameStateController& c) { c.addToNitro(5); }},
        {"bought items as text", "isBought", "vehicle_1",
         [](GameStateController& c) { c.buyThisItem("vehicle_2"); }},
        {"unlocked levels as a number", "unlockedLevels", 3,
         [](GameStateController& c) { c.unlockThisLevel("1-2"); }},
    };
    for (const auto& c : cases) {
        Sim sim;
        sim.add<GlobalDataHandler>("Data");
        PListDict root = stateWith(0);
        (*root)[c.key] = c.damaged;
        GameStateController controller = controllerFor(root);
        c.change(controller);
        EXPECT_EQ((*root)[c.key], c.damaged) << c.what;
        // A handler is present, so a save would have created the file; its absence shows that the
        // refused change did not save either.
        EXPECT_FALSE(std::filesystem::exists(state_test::stateFilePath(sim))) << c.what;
        EXPECT_TRUE(engine::log::contains_prefix("Game state entry \"" + std::string(c.key) + "\" is "))
            << c.what;
    }
}

// Both dictionaries must stay empty after the refusals, and the valid purchase that follows must
// still reach the file.
TEST(GameStateController, AnEmptyKeyIsRefusedAndLaterSavesStillWork) {
    Sim sim;
    sim.add<GlobalDataHandler>("Data");
    PListDict root = stateWith(0);
    GameStateController controller = controllerFor(root);
    controller.buyThisItem("");
    controller.unlockThisLevel("");
    EXPECT_TRUE(sim.logged("An empty item key was not recorded"));
    EXPECT_TRUE(sim.logged("An empty level key was not recorded"));
    EXPECT_TRUE(dictAt(root, "isBought")->empty());
    EXPECT_TRUE(dictAt(root, "unlockedLevels")->empty());
    controller.buyThisItem("vehicle_3");
    EXPECT_TRUE(dictAt(savedState(sim), "isBought")->contains("vehicle_3"));
}

// The change is kept in memory (10 + 5 = 15) and the failed save is logged; calling saveGameState
// directly reports the failure by returning false.
TEST(GameStateController, WithoutADataHandlerTheChangeStaysInMemory) {
    Sim sim;
    GameStateController controller = controllerFor(stateWith(10));
    controller.addToCoins(5);
    EXPECT_EQ(controller.getCurrentCoins(), 15);
    EXPECT_TRUE(sim.logged("The game state was not saved: there is no data handler"));
    EXPECT_FALSE(controller.saveGameState());
}

}  // namespace
