#pragma once

#include <string>
#include <string_view>

#include "game/progress/PListValue.hpp"
#include "game/progress/ValueObject.hpp"

namespace pugi {
class xml_node;
}

namespace engine {
class ReplacingFile;
}

// The element that the writer is filling: the document text not yet handed on, the indentation of the
// element's children, and, when writing to a file, the file that takes the text block by block.
struct PListWriteNode {
    std::string& text;
    int depth = 0;
    engine::ReplacingFile* file = nullptr;
};

// Reads and writes XML property lists: the one definition of the format of StaticData.plist and
// GameStateData.plist. Every operation returns whether it succeeded; failures are logged.
class PListManager {
public:
    // Parses the document text into plist, creating the dictionary when plist is empty. Entries that
    // the document shares with plist are merged (see AddKeyValueToDict). justForOverLoading is unused.
    static bool ParsePListFile(std::string_view xmlData, PListDict& plist, bool justForOverLoading);
    // The same, reading the text from a local file.
    static bool ParsePListFile(const std::string& xmlFile, PListDict& plist);
    // Writes plist as a whole document; the previous file stays whole if anything fails.
    static bool SavePlistToFile(const std::string& xmlFile, const PListDict& plist);

    // The document text that SavePlistToFile writes; false (and out untouched) when plist cannot be written.
    static bool SavePlistToText(const PListDict& plist, std::string& out);

    // The steps of loading and saving, in the order they call each other.
    static bool LoadDictFromPlistNode(const pugi::xml_node& node, PListDict& dict);
    static bool LoadValueFromPlistNode(const pugi::xml_node& node, ValueObject& value);
    static bool LoadArrayFromPlistNode(const pugi::xml_node& node, PListList& list);
    static bool AddKeyValueToDict(const PListDict& dict, std::string key, ValueObject value);
    static bool SaveDictToPlistNode(PListWriteNode& parent, const PListDict& dict);
    static bool SaveValueToPlistNode(PListWriteNode& parent, const PListValue& value);
    static bool SaveArrayToPlistNode(PListWriteNode& parent, const PListList& list);
};
