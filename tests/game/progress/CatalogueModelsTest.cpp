/*
 * Checks how single catalogue records become car, robot, level and section models, and which
 * values remain when an entry is missing or of the wrong kind. Text snippets are parsed into a
 * record, passed to a model's initWithDic and read back through fields or controller getters.
 * Names, keys and upgrades are read at initialisation, so a wrong kind there makes it fail;
 * ratings, prices and level details are read from the kept record when asked for, so errors there
 * surface later as zeros and log messages. Those messages are compared closely because they
 * identify the faulty record.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "game/progress/CarModelController.hpp"
#include "game/progress/GenericUpgradeModel.hpp"
#include "game/progress/LevelModel.hpp"
#include "tests/game/progress/CatalogueTestSupport.hpp"

using catalogue_test::record;
using plist_test::CapturedLog;

namespace {

// Shared upgrade data with one filled and one empty group. Tyres is deliberately listed before
// Engine, so a reader that kept the written order would give a different result from the sorted
// one expected below.
constexpr const char* kUpgrades = R"(
<key>Upgrades</key><dict>
  <key>Tyres</key><array>
    <dict><key>name</key><string>Sport Tyres</string><key>uniqueName</key><string>t1</string>
      <key>priceMoney</key><string>300</string><key>priceGold</key><string>0</string>
      <key>stats</key><dict><key>grip</key><string>+5</string><key>speed</key><string>-2.5</string></dict></dict>
    <dict><key>name</key><string>Slicks</string><key>uniqueName</key><string>t2</string>
      <key>priceMoney</key><string>600</string><key>priceGold</key><string>4</string>
      <key>stats</key><dict><key>grip</key><string>x3</string></dict></dict>
  </array>
  <key>Engine</key><array/>
</dict>)";

// The first character sets the sign and is taken off, and the rest must be a complete finite
// number. So "x3" gives -3, and "++4" leaves "+4" and gives 4. A sign alone, an empty text, "inf"
// and a decimal comma give no value.
TEST(CatalogueUpgrades, TheFirstCharacterGivesTheSign) {
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"+5", 5.0f},           {"-2.5", -2.5f},        {"x3", -3.0f},      {"+0.25", 0.25f},
        {"++4", 4.0f},          {"+", std::nullopt},    {"", std::nullopt}, {"+fast", std::nullopt},
        {"+inf", std::nullopt}, {"+1,5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GenericUpgradeModel::parseThisString(c.text), c.value) << '"' << c.text << '"';
        // The upgrade and its group each offer this parser, and both must agree on every text in
        // the table.
        EXPECT_EQ(GenericUpgradeGroupModel::parseThisString(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(CatalogueCar, ReadsItsGroupsAndUpgradesAndKeepsItsRecord) {
    CapturedLog log;
    const PListDict car = record(std::string(R"(<key>name</key><string>Vortex</string>
        <key>key</key><string>vehicle_2</string>)") +
                                 kUpgrades);
    CarModel model;
    ASSERT_TRUE(model.initWithDic(car));
    EXPECT_EQ(model.carName, "Vortex");
    EXPECT_EQ(model.carKey, "vehicle_2");
    // The model keeps the record it was read from, which later reads such as ratings and price
    // depend on.
    EXPECT_EQ(model.myHash, car);
    EXPECT_FALSE(model.isCarBought);
    ASSERT_EQ(model.allUpgradeModelGroups.size(), 2u);
    // Groups come out in name order, Engine before Tyres, and a group with an empty array is kept,
    // not skipped.
    EXPECT_EQ(model.allUpgradeModelGroups[0].groupName, "Engine");
    EXPECT_TRUE(model.allUpgradeModelGroups[0].allUpgradeModels.empty());
    const auto& tyres = model.allUpgradeModelGroups[1];
    EXPECT_EQ(tyres.groupName, "Tyres");
    ASSERT_EQ(tyres.allUpgradeModels.size(), 2u);
    EXPECT_EQ(tyres.allUpgradeModels[0].upgradeName, "Sport Tyres");
    // Upgrade costs stay as the text found in the record; the stats, in contrast, are turned into
    // signed numbers.
    EXPECT_EQ(tyres.allUpgradeModels[0].moneyCost, "300");
    EXPECT_EQ(tyres.allUpgradeModels[0].upgradeValues,
              (std::map<std::string, float>{{"grip", 5.0f}, {"speed", -2.5f}}));
    EXPECT_EQ(tyres.allUpgradeModels[1].upgradeKey, "t2");
    EXPECT_EQ(tyres.allUpgradeModels[1].goldCost, "4");
    EXPECT_EQ(tyres.allUpgradeModels[1].upgradeValues.at("grip"), -3.0f);
    // A complete record must load without a single log entry, so this also guards against needless
    // warnings.
    EXPECT_TRUE(engine::log::captured().empty());
}

// A missing Upgrades entry is allowed and gives no groups; the same entry with the wrong kind
// makes the load fail, as the table in the next test shows.
TEST(CatalogueCar, ARecordWithoutUpgradesHasNoGroups) {
    RobotModel model;
    ASSERT_TRUE(model.initWithDic(
        record("<key>name</key><string>Titan</string><key>key</key><string>robot_1</string>")));
    EXPECT_EQ(model.name, "Titan");
    EXPECT_TRUE(model.allUpgradeModelGroups.empty());
}

// Each record holds one mistake at a different depth, from the car down to a single stat. The
// message names the nearest identifiable owner: the car by its key, or "(no key)" without one, an
// upgrade by its uniqueName, and a list entry by its group and position from 0.
TEST(CatalogueCar, AnEntryOfTheWrongKindEndsTheInitialisation) {
    struct Case {
        const char* what;
        const char* content;
        const char* logged;
    } cases[] = {
        {"name as a number", "<key>name</key><integer>7</integer>",
         "Catalogue data error in car (no key): the entry \"name\" is an integer, not a string"},
        {"upgrades as a list", "<key>key</key><string>vehicle_1</string><key>Upgrades</key><array/>",
         "Catalogue data error in car vehicle_1: the entry \"Upgrades\" is an array, not a dict"},
        {"a price that is a number",
         "<key>key</key><string>vehicle_1</string><key>Upgrades</key><dict><key>Tyres</key><array><dict>"
         "<key>uniqueName</key><string>t1</string><key>priceMoney</key><integer>300</integer></dict></"
         "array></dict>",
         "Catalogue data error in upgrade t1: the entry \"priceMoney\" is an integer, not a string"},
        {"a lone plus",
         "<key>key</key><string>vehicle_1</string><key>Upgrades</key><dict><key>Tyres</key><array><dict>"
         "<key>uniqueName</key><string>t1</string><key>stats</key><dict><key>grip</key><string>+</string></"
         "dict>"
         "</dict></array></dict>",
         "Catalogue data error in upgrade t1: the stat \"grip\" holds \"+\", not a signed number"},
        {"an upgrade that is text",
         "<key>key</key><string>vehicle_1</string><key>Upgrades</key><dict><key>Tyres</key><array>"
         "<string>t1</string></array></dict>",
         "Catalogue data error in upgrade group Tyres: the entry \"0\" is a string, not a dict"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a message from an earlier row from satisfying this
        // one.
        CapturedLog log;
        CarModel model;
        EXPECT_FALSE(model.initWithDic(record(c.content))) << c.what;
        EXPECT_TRUE(engine::log::contains(c.logged)) << c.what;
    }
}

TEST(CatalogueCar, RatingsComeFromTheRecordsIntegers) {
    CarModelController car;
    // The controller is given its model by hand, and the record must be loaded before ratings or
    // price are requested, since both are read from it.
    car.carModel = std::make_shared<CarModel>();
    ASSERT_TRUE(car.carModel->initWithDic(record(R"(<key>key</key><string>vehicle_1</string>
        <key>price</key><integer>1500</integer><key>engine</key><integer>45</integer>
        <key>speed</key><integer>50</integer><key>grip</key><integer>40</integer>
        <key>acceleration</key><integer>55</integer>)")));
    const CarSpecs specs = car.getCarSpecsStruct();
    EXPECT_EQ(specs.engine, 45.0f);
    EXPECT_EQ(specs.speed, 50.0f);
    EXPECT_EQ(specs.grip, 40.0f);
    EXPECT_EQ(specs.acceleration, 55.0f);
    // The call returns the ratings and also stores them in carSpecs, so the stored copy must agree
    // with the result.
    EXPECT_EQ(car.carSpecs.acceleration, 55.0f);
    EXPECT_EQ(car.getPrice(), 1500);
    EXPECT_FALSE(car.getIfBought());
    car.buyThisCar();
    EXPECT_TRUE(car.getIfBought());

    // A rating of the wrong kind stops the reading there; what came before stays, the rest is 0.
    CapturedLog log;
    RobotModelController robot;
    robot.carModel = std::make_shared<RobotModel>();
    // Loading succeeds although price and ammo have the wrong kind, because neither is looked at
    // until it is asked for.
    ASSERT_TRUE(robot.carModel->initWithDic(record(R"(<key>key</key><string>robot_1</string>
        <key>price</key><string>900</string><key>energy</key><integer>70</integer>
        <key>ammo</key><string>lots</string><key>fireRate</key><integer>20</integer>
        <key>speed</key><integer>30</integer>)")));
    const RobotSpecs partial = robot.getCarSpecsStruct();
    EXPECT_EQ(partial.energy, 70.0f);
    EXPECT_EQ(partial.ammo, 0.0f);
    // The record does hold a fireRate of 20, but reading goes in order and stops at ammo, so the
    // value stays 0 while energy, read before it, keeps 70.
    EXPECT_EQ(partial.fireRate, 0.0f);
    EXPECT_TRUE(engine::log::contains(
        "Catalogue data error in the ratings of robot_1: the entry \"ammo\" is a string, not an integer"));
    // A price stored as text is not converted: "900" gives 0 and a log message, so a zero price
    // can also mean a data error.
    EXPECT_EQ(robot.getPrice(), 0);
    EXPECT_TRUE(engine::log::contains(
        "Catalogue data error in the price of robot_1: the entry \"price\" is a string, not an integer"));
}

TEST(CatalogueLevel, ReadsItsRecordOnDemand) {
    CapturedLog log;
    LevelModelController level;
    level.Init();
    // Before any record is loaded, Init leaves a usable model with section and level both "0", so
    // the key can already be asked for.
    EXPECT_EQ(level.getKey(), "0-0");
    EXPECT_EQ(level.getSectionNumber(), "0");
    level.model->initWithDic("2", "5", record(R"(<key>levelName</key><string>Crane Yard</string>
        <key>levelReward</key><integer>450</integer><key>levelCost</key><string>250</string>
        <key>levelAiNumber</key><integer>7</integer><key>levelScoreRequired</key><integer>2200</integer>)"));
    EXPECT_EQ(level.getKey(), "2-5");
    EXPECT_EQ(level.getSectionNumber(), "2");
    // The cost is written as text and converted, while reward, number of AI and score are integers
    // in the same record.
    EXPECT_EQ(level.getLevelCost(), 250);
    EXPECT_EQ(level.getLevelReward(), 450);
    EXPECT_EQ(level.getAiNumber(), 7);
    EXPECT_EQ(level.getMaxScore(), 2200);
    EXPECT_EQ(level.getLevelName(), "Crane Yard");
    // No item requirement is a normal state, given as an empty optional, so callers must test it
    // before use.
    EXPECT_EQ(level.getItemKey(), std::nullopt);
    EXPECT_TRUE(engine::log::captured().empty());  // the missing item requirement is not logged
    EXPECT_FALSE(level.getIfUnlocked());
    level.unlockThisLevel();
    EXPECT_TRUE(level.getIfUnlocked());

    // Replacing the record alone is enough to change the answers, which proves that the getters
    // read it on each call. Section and level numbers are held apart from it, so the messages
    // below still say 2-5.
    level.model->hashtable =
        record("<key>levelCost</key><string>free</string><key>levelItemReq</key><string>robot_2</string>");
    EXPECT_EQ(level.getItemKey(), "robot_2");
    // "free" is present but not a number, so the cost falls back to 0 and the message quotes the
    // text that was found.
    EXPECT_EQ(level.getLevelCost(), 0);
    EXPECT_TRUE(
        engine::log::contains("Catalogue data error in the cost of level 2-5: the entry \"levelCost\" holds "
                              "\"free\", not a whole number"));
    // An absent reward also gives 0 but logs a different message; its missing space is part of the
    // text being matched.
    EXPECT_EQ(level.getLevelReward(), 0);
    EXPECT_TRUE(engine::log::contains("Key : levelRewardnot found when parsing some table"));
}

// Missing entries keep their defaults and the section still loads; an entry of the wrong kind
// makes loading fail.
TEST(CatalogueLevel, ASectionKeepsItsDefaultsForMissingEntries) {
    CapturedLog log;
    LevelSectionModel section;
    ASSERT_TRUE(section.initWithDic(record(R"(<key>SectionName</key><string>Harbour</string>
        <key>MoneyRequired</key><string>2000</string><key>LevelKeyOpenRequired</key><string>1-5</string>)")));
    EXPECT_EQ(section.sectionName, "Harbour");
    // Required money is written as text and converted, so "2000" becomes the number 2000.
    EXPECT_EQ(section.moneyRequired, 2000);
    EXPECT_EQ(section.levelOpenRequirement, "1-5");
    EXPECT_EQ(section.itemRequired, "");
    EXPECT_TRUE(engine::log::contains("Key : ItemRequirednot found when parsing some table"));
    // The level list exists from the start, though empty, so it can be used without a null check
    // after loading.
    EXPECT_TRUE(section.allLevels->empty());

    LevelSectionModel broken;
    // The same amount as an integer is refused. The name keeps its default "1" because the record
    // has none, and the money stays 0 because the value was not accepted.
    EXPECT_FALSE(broken.initWithDic(record("<key>MoneyRequired</key><integer>2000</integer>")));
    EXPECT_EQ(broken.sectionName, "1");
    EXPECT_EQ(broken.moneyRequired, 0);
}

}  // namespace
