/*
 * Fills car and robot models from their catalogue records through one shared routine. It keeps the
 * record, reads the name and key, then builds the upgrade groups. Data errors thrown on the way
 * are caught in initRecord, which logs them and turns them into a false result. Bought state is
 * not touched.
 */
#include "game/progress/CarModel.hpp"

#include <algorithm>

#include "game/progress/RecordEntries.hpp"

using record_entries::RecordDataError;

namespace {

// The groups of a record's optional "Upgrades" dict (group name -> array of upgrades), by group name
// so that the order does not depend on how the dictionary happens to enumerate.
bool readUpgradeGroups(const PListDict& record, std::vector<GenericUpgradeGroupModel>& groups) {
    // No record, no "Upgrades" entry and an empty dict handle all mean a model without upgrades,
    // which is a success.
    if (!record) return true;
    const auto upgrades = record->find("Upgrades");
    if (upgrades == record->end()) return true;
    const auto* byGroup = upgrades->second.as<PListDict>();
    if (!byGroup)
        throw RecordDataError(record_entries::describeWrongKind("Upgrades", upgrades->second, "a dict"));
    if (!*byGroup) return true;
    std::vector<std::string> names;
    for (const auto& entry : **byGroup) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    for (const std::string& groupName : names) {
        // The names were taken from this same dict, so at() finds each of them.
        const PListValue& value = (*byGroup)->at(groupName);
        const auto* list = value.as<PListList>();
        if (!list) throw RecordDataError(record_entries::describeWrongKind(groupName, value, "an array"));
        GenericUpgradeGroupModel group;
        // One group that fails ends the reading, and the groups before it stay in the list.
        if (!group.initWithDic(groupName, *list)) return false;
        groups.push_back(std::move(group));
    }
    return true;
}

bool initRecord(const PListDict& inputHash, const char* what, PListDict& myHash,
                std::optional<std::string>& name, std::optional<std::string>& key,
                std::vector<GenericUpgradeGroupModel>& groups) {
    // Kept before anything is parsed, so the model holds its record even when loading fails.
    myHash = inputHash;
    groups.clear();
    try {
        name = record_entries::text(inputHash, "name");
        key = record_entries::text(inputHash, "key");
        return readUpgradeGroups(inputHash, groups);
    } catch (const RecordDataError& error) {
        // The name is read before the key, so on a fresh model a bad "name" is reported as "car
        // (no key)" even if the record has a key.
        record_entries::reportDataError(std::string(what) + " " + key.value_or("(no key)"), error);
        return false;
    }
}

}  // namespace

bool CarModel::initWithDic(const PListDict& inputHash) {
    return initRecord(inputHash, "car", myHash, carName, carKey, allUpgradeModelGroups);
}

bool RobotModel::initWithDic(const PListDict& inputHash) {
    return initRecord(inputHash, "robot", myHash, name, key, allUpgradeModelGroups);
}
