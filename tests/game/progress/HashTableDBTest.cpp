/*
 * Checks lookup and printing on property-list tables, mostly through the log lines they leave.
 * CapturedLog is opened after the tables are built and before the calls under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/progress/HashTableDB.hpp"
#include "tests/game/progress/PListTestSupport.hpp"

using plist_test::CapturedLog;

namespace {

// Keeps only the Info texts, in the order logged, so lines of other levels do not disturb the
// comparisons.
std::vector<std::string> info_lines() {
    std::vector<std::string> texts;
    for (const auto& line : engine::log::captured())
        if (line.level == engine::log::Level::Info) texts.push_back(line.text);
    return texts;
}

// The hit on "Speed" logs nothing. The wrong case and the null table each log the same line, hence
// two.
TEST(HashTableDB, MissingKeyGivesNoneAndSaysSo) {
    PListDict table = make_plist_dict();
    (*table)["Speed"] = 40;
    CapturedLog log;

    EXPECT_EQ(*HashTableDB::getValueForKey(table, "Speed").as<std::int32_t>(), 40);
    EXPECT_TRUE(HashTableDB::getValueForKey(table, "speed").is_none());  // keys are case-sensitive
    EXPECT_TRUE(HashTableDB::getValueForKey(nullptr, "speed").is_none());
    EXPECT_EQ(info_lines(), (std::vector<std::string>{"Key : speednot found when parsing some table",
                                                      "Key : speednot found when parsing some table"}));
}

// The entry is written through the value found and counted through bought, which works only if
// both share one dictionary.
TEST(HashTableDB, ReturnedContainersAreTheTreeItself) {
    PListDict bought = make_plist_dict();
    PListDict table = make_plist_dict();
    (*table)["isBought"] = bought;
    const PListValue found = HashTableDB::getValueForKey(table, "isBought");
    (**found.as<PListDict>())["car_1"] = "car_1";
    EXPECT_EQ(bought->size(), 1u);
}

// A nested table is summed up by its entry count instead of being printed out, and null containers
// add no line.
TEST(HashTableDB, PrintsOneLinePerEntry) {
    PListDict table = make_plist_dict();
    (*table)["money"] = 30;
    PListList list = make_plist_list();
    list->push_back("vehicle_3");
    list->push_back(2.5f);
    list->push_back(true);
    list->push_back(table);
    CapturedLog log;

    HashTableDB::printHashTable(table);
    HashTableDB::printArrayList(list);
    HashTableDB::printHashTable(nullptr);
    HashTableDB::printArrayList(nullptr);
    EXPECT_EQ(info_lines(),
              (std::vector<std::string>{"money   30", "vehicle_3", "2.5", "true", "dict (1 entry)"}));
}

}  // namespace
