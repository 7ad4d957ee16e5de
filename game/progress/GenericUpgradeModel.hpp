#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/PListValue.hpp"

// One upgrade of a car or robot record: its names, its prices (texts, as the catalogue holds them)
// and the signed change it makes to each stat.
class GenericUpgradeModel {
public:
    std::optional<std::string> upgradeName;  // "name"
    std::optional<std::string> upgradeKey;   // "uniqueName"
    std::optional<std::string> moneyCost;    // "priceMoney"
    std::optional<std::string> goldCost;     // "priceGold"
    std::map<std::string, float> upgradeValues;

    // False, with an error line, when an entry is not a string or a stat is not a signed number;
    // what was read before stays.
    bool initWithDic(const PListDict& inputHash);

    // "+5" gives 5, "-2.5" gives -2.5; any first character other than "+" means minus ("x3" gives -3).
    // None for a lone sign or a rest that is not a finite number.
    static std::optional<float> parseThisString(std::string_view str);
};

// A named group of upgrades: one entry of a record's "Upgrades", in array order.
class GenericUpgradeGroupModel {
public:
    std::string groupName;
    std::vector<GenericUpgradeModel> allUpgradeModels;

    // False when an element is not a dict or an upgrade does not load (it ends the group there).
    bool initWithDic(const std::string& inName, const PListList& inputHash);

    static std::optional<float> parseThisString(std::string_view str) {
        return GenericUpgradeModel::parseThisString(str);
    }
};
