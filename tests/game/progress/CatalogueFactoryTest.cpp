/*
 * Checks how the car, robot and level collections accept, find, buy and unlock entries, and how a
 * whole catalogue is filled from a parsed property list. The factory tests add small hand-made
 * controllers, while the tree tests pass text through the parser and let the catalogue create
 * them. Both follow one rule: a bad or duplicate entry is refused with a log message and the
 * entries already held stay as they are. A CapturedLog has to be alive before the call whose
 * message is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/progress/CarFactory.hpp"
#include "game/progress/Catalogue.hpp"
#include "tests/game/progress/CatalogueTestSupport.hpp"

using plist_test::CapturedLog;

namespace {

// Makes a controller whose model holds just a key, which is enough for lookup and buying; name,
// record and ratings keep their defaults.
std::shared_ptr<CarModelController> car(const std::string& key) {
    auto controller = std::make_shared<CarModelController>();
    controller->carModel = std::make_shared<CarModel>();
    controller->carModel->carKey = key;
    return controller;
}

// The robot counterpart: its model also hangs on a member called carModel, but the key field is
// named key instead of carKey.
std::shared_ptr<RobotModelController> robot(const std::string& key) {
    auto controller = std::make_shared<RobotModelController>();
    controller->carModel = std::make_shared<RobotModel>();
    controller->carModel->key = key;
    return controller;
}

// Positions come from comparing keys as text, where "vehicle_10" sorts before "vehicle_2" because
// '1' is less than '2'. A position therefore need not match the number in the key, and adding an
// entry can shift those after it.
TEST(CatalogueFactory, IndexesFollowKeyTextOrder) {
    CarFactory factory;
    factory.Init();
    for (const char* key : {"vehicle_2", "vehicle_10", "vehicle_1"})
        ASSERT_TRUE(factory.addCarModelController(key, car(key)));
    EXPECT_EQ(factory.getCarModelByIndex(0)->carModel->carKey, "vehicle_1");
    EXPECT_EQ(factory.getCarModelByIndex(1)->carModel->carKey, "vehicle_10");
    EXPECT_EQ(factory.getCarModelByIndex(2)->carModel->carKey, "vehicle_2");
    // Three entries occupy positions 0 to 2; a position past the end or below zero gives null, so
    // callers must check the result.
    EXPECT_EQ(factory.getCarModelByIndex(3), nullptr);
    EXPECT_EQ(factory.getCarModelByIndex(-1), nullptr);
    EXPECT_EQ(factory.getCarModelControllerForKey("vehicle_10"), factory.getCarModelByIndex(1));
    EXPECT_EQ(factory.getCarModelControllerForKey("vehicle_3"), nullptr);
}

// Parses the key text without needing a factory. Everything after the first underscore must be a
// number: "vehicle_7" gives 7, while "vehicle_7_b" leaves "7_b" and gives -1, as does a key with
// no underscore.
TEST(CatalogueFactory, TheIndexIsTheNumberAfterTheFirstUnderscore) {
    CapturedLog log;
    EXPECT_EQ(CarFactory::getIndex("vehicle_7"), 7);
    EXPECT_EQ(RobotFactory::getIndex("robot_12"), 12);
    EXPECT_EQ(CarFactory::getIndex("vehicle"), -1);
    EXPECT_EQ(CarFactory::getIndex("vehicle_7_b"), -1);
    EXPECT_TRUE(engine::log::contains("The catalogue key vehicle has no index after its \"_\""));
}

TEST(CatalogueFactory, BuyingSetsTheFlagOnlyForKeysItHolds) {
    CarFactory cars;
    cars.Init();
    // An empty factory has nothing to buy, the same answer as one whose entries are all bought.
    EXPECT_FALSE(cars.isTereAnyThingToBuy());
    cars.addCarModelController("vehicle_1", car("vehicle_1"));
    cars.addCarModelController("vehicle_2", car("vehicle_2"));
    EXPECT_TRUE(cars.isTereAnyThingToBuy());
    // Buying an unknown key is ignored and creates no entry, so asking about it later still
    // answers false.
    cars.buyThisCar("vehicle_9");
    cars.buyThisCar("vehicle_1");
    EXPECT_TRUE(cars.getIfCarIsBought("vehicle_1"));
    EXPECT_FALSE(cars.getIfCarIsBought("vehicle_2"));
    EXPECT_FALSE(cars.getIfCarIsBought("vehicle_9"));
    // One unbought car is enough for a true answer; it turns false once vehicle_2 is bought as
    // well.
    EXPECT_TRUE(cars.isTereAnyThingToBuy());
    cars.buyThisCar("vehicle_2");
    EXPECT_FALSE(cars.isTereAnyThingToBuy());

    RobotFactory robots;
    robots.Init();
    robots.addCarModelController("robot_1", robot("robot_1"));
    robots.buyThisCar("robot_1");
    EXPECT_TRUE(robots.getIfCarIsBought("robot_1"));
    EXPECT_FALSE(robots.isTereAnyThingToBuy());
}

TEST(CatalogueFactory, ASecondControllerForAKeyIsRefused) {
    CapturedLog log;
    CarFactory cars;
    const auto first = car("vehicle_1");
    EXPECT_TRUE(cars.addCarModelController("vehicle_1", first));
    EXPECT_FALSE(cars.addCarModelController("vehicle_1", car("vehicle_1")));
    // The first controller must remain the very same object, so pointers to it that were handed
    // out earlier still refer to the stored entry.
    EXPECT_EQ(cars.getCarModelControllerForKey("vehicle_1"), first);
    EXPECT_TRUE(
        engine::log::contains("The catalogue already holds the key vehicle_1; the second one is left out"));

    LevelFactory levels;
    levels.Init();
    auto level = std::make_shared<LevelModelController>();
    level->Init();
    // The two texts become the section and level parts of the key "1-2". An empty record is
    // enough, because neither the key nor the unlock flag is read from it.
    level->model->initWithDic("1", "2", make_plist_dict());
    EXPECT_TRUE(levels.addLevelModelController("1-2", level));
    levels.unlockThisLevel("1-2");
    // Unlocking a level that is not held changes nothing and is logged, while the earlier unlock
    // of 1-2 stays in force.
    levels.unlockThisLevel("1-3");
    EXPECT_TRUE(level->getIfUnlocked());
    EXPECT_TRUE(engine::log::contains("There is no level 1-3 to unlock"));
}

// Each faulty record fails in its own way: no key, a repeated key, text in place of a dict, and a
// name of the wrong kind. Good records stand between and after them, to prove that loading goes on
// past a failure.
TEST(CatalogueTree, RecordsThatDoNotLoadAreLeftOutAndTheRestKept) {
    CapturedLog log;
    const PListDict tree = catalogue_test::tree(R"(
<key>Cars</key><array>
  <dict><key>key</key><string>vehicle_1</string><key>name</key><string>Rustbucket</string></dict>
  <dict><key>name</key><string>Nameless</string></dict>
  <dict><key>key</key><string>vehicle_1</string><key>name</key><string>Copy</string></dict>
  <string>vehicle_4</string>
  <dict><key>key</key><string>vehicle_5</string><key>name</key><integer>5</integer></dict>
</array>
<key>Robots</key><array>
  <dict><key>key</key><string>robot_1</string><key>name</key><string>Titan</string></dict>
</array>
<key>LevelSections</key><array>
  <dict><key>SectionName</key><string>Downtown</string><key>MoneyRequired</key><string>0</string>
    <key>Levels</key><array>
      <dict><key>levelName</key><string>First Patrol</string></dict>
      <dict><key>levelName</key><string>Rush Hour</string></dict>
    </array></dict>
  <dict><key>MoneyRequired</key><integer>5</integer>
    <key>Levels</key><array><dict/></array></dict>
  <dict><key>SectionName</key><string>Skyline</string>
    <key>Levels</key><array><dict><key>levelName</key><string>Rooftop Chase</string></dict></array></dict>
</array>)");
    ASSERT_TRUE(tree);
    Catalogue catalogue;
    // False reports that something was left out, not that the catalogue is empty; the checks below
    // find the good records in place.
    EXPECT_FALSE(catalogue.initWithStaticData(tree));

    ASSERT_EQ(catalogue.carFactory.allCarModelControllers.size(), 1u);
    EXPECT_EQ(catalogue.carFactory.getCarModelByIndex(0)->carModel->carName, "Rustbucket");
    // Cars are numbered from 0 in these messages, so record 1 is the second in the list, whereas
    // level sections are numbered from 1.
    EXPECT_TRUE(engine::log::contains("Car record 1 has no \"key\"; it is left out"));
    EXPECT_TRUE(
        engine::log::contains("The catalogue already holds the key vehicle_1; the second one is left out"));
    EXPECT_TRUE(engine::log::contains("Car record 3 is a string, not a dict; it is left out"));
    EXPECT_TRUE(engine::log::contains("Car record 4 did not load; it is left out"));
    EXPECT_EQ(catalogue.robotFactory.allCarModelControllers.size(), 1u);

    std::vector<std::string> levelKeys;
    for (const auto& [key, level] : catalogue.levelFactory.allLevelModelControllers) levelKeys.push_back(key);
    // The second section is dropped because its MoneyRequired is an integer where text is
    // expected. Skyline keeps its number 3, so a bad section does not rename the levels behind it.
    EXPECT_EQ(levelKeys, (std::vector<std::string>{"1-1", "1-2", "3-1"}));  // keys keep the file's numbering
    EXPECT_EQ(catalogue.levelFactory.allLevelModelControllers.at("1-2")->getLevelName(), "Rush Hour");
    // Skyline has no MoneyRequired at all and still loads: a missing entry is tolerated where one
    // of the wrong kind is not.
    ASSERT_EQ(catalogue.levelSections.size(), 2u);
    EXPECT_EQ(catalogue.levelSections.at("3")->sectionName, "Skyline");
    EXPECT_TRUE(engine::log::contains("Level section 2 did not load; it and its levels are left out"));
}

// All three arrays are examined even after the first turns out wrong, so one load reports every
// problem at the top level. A null tree is also answered with false.
TEST(CatalogueTree, ATreeWithoutItsArraysSaysWhatIsMissing) {
    CapturedLog log;
    Catalogue catalogue;
    EXPECT_FALSE(catalogue.initWithStaticData(catalogue_test::tree("<key>Cars</key><dict/>")));
    EXPECT_TRUE(engine::log::contains("The static data's \"Cars\" is a dict, not an array; it is left out"));
    EXPECT_TRUE(engine::log::contains("The static data has no \"Robots\" array"));
    EXPECT_TRUE(engine::log::contains("The static data has no \"LevelSections\" array"));
    EXPECT_FALSE(catalogue.initWithStaticData(nullptr));
}

}  // namespace
