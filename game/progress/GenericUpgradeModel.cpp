/*
 * Turns the upgrade records of the catalogue into typed models. A group walks its list and has one
 * GenericUpgradeModel load each element; that model reads its texts through record_entries and its
 * stat changes through parseThisString. Data errors inside an upgrade travel as RecordDataError to
 * its own initWithDic, which logs them and returns false, and the group then stops as well.
 */
#include "game/progress/GenericUpgradeModel.hpp"

#include <cmath>

#include "game/progress/RecordEntries.hpp"

using record_entries::RecordDataError;

std::optional<float> GenericUpgradeModel::parseThisString(std::string_view str) {
    // One character is too short for a sign and a number, so "5" gives none just as "+" does.
    if (str.size() < 2) return std::nullopt;
    // The first character is always taken as the sign and never as a digit: "55" gives -5.
    const float sign = str.front() == '+' ? 1.0f : -1.0f;
    const auto magnitude = parse_plist_real(str.substr(1));
    if (!magnitude || !std::isfinite(*magnitude)) return std::nullopt;
    return sign * *magnitude;
}

bool GenericUpgradeModel::initWithDic(const PListDict& inputHash) {
    try {
        upgradeName = record_entries::text(inputHash, "name");
        upgradeKey = record_entries::text(inputHash, "uniqueName");
        moneyCost = record_entries::text(inputHash, "priceMoney");
        goldCost = record_entries::text(inputHash, "priceGold");
        // An upgrade without "stats" changes nothing (the look-up has logged that it is missing).
        const PListDict stats = record_entries::dictionary(inputHash, "stats");
        // The names and prices read above stay, and the upgrade counts as loaded.
        if (!stats) return true;
        for (const auto& [stat, value] : *stats) {
            const auto* text = value.as<std::string>();
            if (!text) throw RecordDataError(record_entries::describeWrongKind(stat, value, "a string"));
            const auto number = parseThisString(*text);
            if (!number)
                throw RecordDataError("the stat \"" + stat + "\" holds \"" + *text +
                                      "\", not a signed number");
            // Stored one by one, so the stats before a bad one remain in the map when the load
            // fails.
            upgradeValues[stat] = *number;
        }
        return true;
    } catch (const RecordDataError& error) {
        // In a fresh model a bad "name" is reported with "(no key)", because the key is read after
        // it.
        record_entries::reportDataError("upgrade " + upgradeKey.value_or("(no key)"), error);
        return false;
    }
}

bool GenericUpgradeGroupModel::initWithDic(const std::string& inName, const PListList& inputHash) {
    groupName = inName;
    // A missing list is an empty group, not an error.
    if (!inputHash) return true;
    for (std::size_t i = 0; i < inputHash->size(); ++i) {
        const PListValue& element = (*inputHash)[i];
        const auto* record = element.as<PListDict>();
        if (!record) {
            record_entries::reportDataError(
                "upgrade group " + groupName,
                RecordDataError(record_entries::describeWrongKind(std::to_string(i), element, "a dict")));
            return false;
        }
        GenericUpgradeModel upgrade;
        // The failed upgrade is not added, but the ones loaded before it stay in the group.
        if (!upgrade.initWithDic(*record)) return false;
        allUpgradeModels.push_back(std::move(upgrade));
    }
    return true;
}
