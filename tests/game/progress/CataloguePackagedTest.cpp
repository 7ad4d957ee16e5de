/*
 * Loads the packaged catalogue data and the template game state through the data handler and
 * checks that each is complete and that the two fit together. Both tests start from
 * packagedCatalogue, which parses the static data into a Catalogue; the first then walks cars,
 * robots, sections and levels and looks up the keys they use for one another. The second copies
 * the template state, parses it and asks a GameStateController about it. Both end by scanning the
 * captured log, so data that loads but logs an error still fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/testing/Sim.hpp"
#include "game/progress/Catalogue.hpp"
#include "game/progress/GameStateController.hpp"
#include "game/progress/GlobalDataHandler.hpp"
#include "tests/game/progress/GameStateTestSupport.hpp"

using engine::testing::Sim;

namespace {

// Looks through everything captured so far, so it belongs at the end of a test; lines of other
// levels are let through.
bool noErrorsLogged() {
    for (const auto& line : engine::log::captured())
        if (line.level == engine::log::Level::Error) return false;
    return true;
}

// The handler stays in the sim afterwards, which is how the template test can fetch it through
// Instance(). A gtest ASSERT needs a function returning void, so a failed step here is only
// recorded and a catalogue is returned either way.
Catalogue packagedCatalogue(Sim& sim) {
    auto* handler = sim.add<GlobalDataHandler>("Data");
    Catalogue catalogue;
    EXPECT_TRUE(state_test::run(sim, handler->parseStaticData()));
    EXPECT_TRUE(handler->staticDataTable);
    EXPECT_TRUE(catalogue.initWithStaticData(handler->staticDataTable));
    return catalogue;
}

// Both ends count as ratings, so 0 and 100 pass. NaN fails, because it compares false with
// everything.
bool isRating(float value) {
    return value >= 0 && value <= 100;
}

// A template because car and robot models are separate types that share these group and upgrade
// fields. The key only labels failures.
template <class Model>
void expectUpgradesLoaded(const Model& model, const std::string& key) {
    EXPECT_FALSE(model.allUpgradeModelGroups.empty()) << key;
    for (const auto& group : model.allUpgradeModelGroups) {
        EXPECT_FALSE(group.allUpgradeModels.empty()) << key << " " << group.groupName;
        for (const auto& upgrade : group.allUpgradeModels) {
            EXPECT_TRUE(upgrade.upgradeName && upgrade.upgradeKey && upgrade.moneyCost && upgrade.goldCost)
                << key;
            // The cost is kept as optional text, so being present is not enough: it must also
            // parse as an integer. A missing cost becomes empty text here and has already failed
            // the check above.
            EXPECT_TRUE(parse_plist_integer(upgrade.moneyCost.value_or(""))) << key;
            EXPECT_FALSE(upgrade.upgradeValues.empty()) << key;
        }
    }
}

TEST(CataloguePackagedData, TheShippedCatalogueLoadsWhole) {
    Sim sim;
    Catalogue catalogue = packagedCatalogue(sim);

    const auto& cars = catalogue.carFactory.allCarModelControllers;
    // Stops the test on a short list, since the loop below would pass without checking anything if
    // the map were empty.
    ASSERT_GE(cars.size(), 6u);
    for (const auto& [key, car] : cars) {
        // A search that starts at position 0 can only match at the front, so this is a prefix
        // test: "vehicle_3" gives 0, "my_vehicle_3" gives npos.
        EXPECT_EQ(key.rfind("vehicle_", 0), 0u) << key;
        // The index a key yields starts at 1, whereas getCarModelByIndex counts places from 0.
        EXPECT_GE(CarFactory::getIndex(key), 1) << key;
        EXPECT_GE(car->getPrice(), 0) << key;
        const CarSpecs specs = car->getCarSpecsStruct();
        EXPECT_TRUE(isRating(specs.engine) && isRating(specs.speed) && isRating(specs.grip) &&
                    isRating(specs.acceleration))
            << key;
        EXPECT_GT(specs.engine, 0) << key;
        EXPECT_TRUE(car->carModel->carName) << key;
        expectUpgradesLoaded(*car->carModel, key);
    }
    const auto& robots = catalogue.robotFactory.allCarModelControllers;
    ASSERT_GE(robots.size(), 6u);
    for (const auto& [key, robot] : robots) {
        EXPECT_EQ(key.rfind("robot_", 0), 0u) << key;
        EXPECT_GE(robot->getPrice(), 0) << key;
        const RobotSpecs specs = robot->getCarSpecsStruct();
        EXPECT_TRUE(isRating(specs.energy) && isRating(specs.ammo) && isRating(specs.fireRate) &&
                    isRating(specs.speed))
            << key;
        EXPECT_GT(specs.fireRate, 0) << key;
        expectUpgradesLoaded(*robot->carModel, key);
    }

    ASSERT_GE(catalogue.levelSections.size(), 2u);
    const auto& levels = catalogue.levelFactory.allLevelModelControllers;
    // Sections and levels may name either a car or a robot, so both maps are searched.
    auto isItem = [&](const std::string& key) { return cars.contains(key) || robots.contains(key); };
    for (const auto& [number, section] : catalogue.levelSections) {
        // Level keys join the section's number and the level: section "2" needs "2-1" to "2-5".
        // Further levels are not rejected.
        for (int level = 1; level <= 5; ++level)
            EXPECT_TRUE(levels.contains(number + "-" + std::to_string(level))) << number << "-" << level;
        // Empty text stands for no requirement; anything else must be the key of a loaded level.
        EXPECT_TRUE(section->levelOpenRequirement.empty() || levels.contains(section->levelOpenRequirement))
            << number;
        EXPECT_TRUE(section->itemRequired.empty() || isItem(section->itemRequired)) << number;
    }
    for (const auto& [key, level] : levels) {
        EXPECT_TRUE(level->getLevelName()) << key;
        EXPECT_GT(level->getLevelReward(), 0) << key;
        EXPECT_GE(level->getLevelCost(), 0) << key;
        EXPECT_GT(level->getAiNumber(), 0) << key;
        EXPECT_GT(level->getMaxScore(), 0) << key;
        if (const auto item = level->getItemKey()) {
            EXPECT_TRUE(isItem(*item)) << key;
        }
    }
    EXPECT_TRUE(noErrorsLogged());
}

TEST(CataloguePackagedData, TheTemplateStateIsANewPlayerOfThatCatalogue) {
    Sim sim;
    Catalogue catalogue = packagedCatalogue(sim);
    GlobalDataHandler* handler = GlobalDataHandler::Instance();
    ASSERT_TRUE(handler);
    ASSERT_TRUE(state_test::run(sim, handler->copyGameStateFileToPersistentData()));
    ASSERT_TRUE(state_test::run(sim, handler->parseGameStateData()));
    GameStateController state;
    state.Init();
    state.assignStateModel(handler->gameStateTable);

    EXPECT_GT(state.getCurrentCoins(), 0);
    EXPECT_GT(state.getCurrentNitro(), 0);
    EXPECT_TRUE(catalogue.levelFactory.allLevelModelControllers.contains(state.getCurrentlySelectedLevel()));
    // With false the getter gives the whole stored key, so empty text means that nothing is
    // equipped yet.
    EXPECT_EQ(state.getEquippedCarKey(false), "");
    EXPECT_EQ(state.getEquippedRobotKey(false), "");
    // A new player already owns the first car and the first robot, so putting another item first
    // in the catalogue means changing the template too.
    EXPECT_TRUE(state.isItemBought(catalogue.carFactory.getCarModelByIndex(0)->carModel->carKey.value()));
    EXPECT_TRUE(state.isItemBought(catalogue.robotFactory.getCarModelByIndex(0)->carModel->key.value()));
    for (const auto& [key, value] : *state.stateModel->boughtItemKeys) {
        EXPECT_TRUE(catalogue.carFactory.getCarModelControllerForKey(key) ||
                    catalogue.robotFactory.getCarModelControllerForKey(key))
            << key;
        // A bought item is stored under its key with the same key as its value.
        EXPECT_EQ(value, PListValue(key));
    }
    const PListValue unlocked = handler->gameStateTable->at("unlockedLevels");
    // as() gives a null pointer for a value of another kind, hence the assertion before the double
    // dereference below: once for the pointer, once for the dictionary handle.
    ASSERT_TRUE(unlocked.as<PListDict>());
    EXPECT_FALSE((*unlocked.as<PListDict>())->empty());
    for (const auto& [key, value] : **unlocked.as<PListDict>()) {
        EXPECT_TRUE(catalogue.levelFactory.allLevelModelControllers.contains(key)) << key;
        EXPECT_EQ(value, PListValue("true"));
    }
    EXPECT_TRUE(noErrorsLogged());
}

}  // namespace
