#pragma once

#include <string>
#include <string_view>

#include "game/progress/PListManager.hpp"
#include "tests/game/progress/PListTestSupport.hpp"

namespace catalogue_test {

// A tree from the content of a document's root dict.
inline PListDict tree(std::string_view rootDictContent) {
    PListDict root;
    if (!PListManager::ParsePListFile(plist_test::document(rootDictContent), root, false)) return nullptr;
    return root;
}

// The record under "record" of a document holding just that.
inline PListDict record(std::string_view recordContent) {
    const PListDict root = tree("<key>record</key><dict>" + std::string(recordContent) + "</dict>");
    return root ? *root->at("record").as<PListDict>() : nullptr;
}

}  // namespace catalogue_test
