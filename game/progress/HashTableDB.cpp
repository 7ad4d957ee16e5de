/*
 * Looks up and prints entries of loaded dictionaries and lists; null containers are accepted
 * throughout.
 */
#include "game/progress/HashTableDB.hpp"

#include "engine/core/Log.hpp"

// A null table is treated like a missing key. The log line is information only, so callers for
// whom the entry is required must report that themselves.
PListValue HashTableDB::getValueForKey(const PListDict& inputTable, const std::string& key) {
    if (inputTable) {
        const auto entry = inputTable->find(key);
        if (entry != inputTable->end()) return entry->second;
    }
    engine::log::info("Key : " + key + "not found when parsing some table");
    return {};
}

void HashTableDB::printHashTable(const PListDict& inputTable) {
    if (!inputTable) return;
    for (const auto& [key, value] : *inputTable) engine::log::info(key + "   " + value.text_form());
}

void HashTableDB::printArrayList(const PListList& inputTable) {
    if (!inputTable) return;
    for (const PListValue& value : *inputTable) engine::log::info(value.text_form());
}
