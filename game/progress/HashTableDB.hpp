#pragma once

#include <string>

#include "game/progress/PListValue.hpp"

// Look-ups into loaded property-list dictionaries.
class HashTableDB {
public:
    // The value under key (exact, case-sensitive), or none with a log line.
    static PListValue getValueForKey(const PListDict& inputTable, const std::string& key);
    // One log line per entry: key, three blanks, the value's text.
    static void printHashTable(const PListDict& inputTable);
    // One log line per element.
    static void printArrayList(const PListList& inputTable);
};
