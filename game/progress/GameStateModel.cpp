/*
 * Takes the loaded root dictionary and picks the bought-items dictionary out of it through
 * HashTableDB.
 */
#include "game/progress/GameStateModel.hpp"

#include "engine/core/Log.hpp"
#include "game/progress/HashTableDB.hpp"
#include "game/progress/RecordEntries.hpp"

void GameStateModel::initWithDic(const PListDict& inputHash) {
    gameStateTable = inputHash;
    // Cleared first, so that loading a second root without the entry does not keep the first one's
    // items.
    boughtItemKeys = nullptr;
    const PListValue bought = HashTableDB::getValueForKey(inputHash, "isBought");
    if (const auto* dict = bought.as<PListDict>())
        boughtItemKeys = *dict;
    else if (!bought.is_none())
        engine::log::error("Game state entry \"isBought\" is " + record_entries::kindWithArticle(bought) +
                           ", not a dict; no item counts as bought");
}
