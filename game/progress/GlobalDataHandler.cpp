/*
 * Moves the catalogue and the game state between files and the tables held here. The reading
 * routines wait for a PListFileRead, then let PListManager parse its bytes; a failed read ends the
 * routine with the table untouched. The game state is read from the persistent folder, so on a
 * first run copyGameStateFileToPersistentData has to finish before parseGameStateData. Saving
 * writes to that same path.
 */
#include "game/progress/GlobalDataHandler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Paths.hpp"
#include "game/progress/PListFiles.hpp"
#include "game/progress/PListManager.hpp"

ENGINE_COMPONENT(GlobalDataHandler)

GlobalDataHandler::GlobalDataHandler() = default;

void GlobalDataHandler::awake() {
    game_object()->set_name("GlobalDataHandler");
    // A save is made and renamed within one call, so a temporary file found now is a crashed save's.
    engine::remove_stale_temporaries(engine::paths::persistent_data() / gameStateFileName);
}

void GlobalDataHandler::describe(engine::Fields& f) {
    f("isReady", isReady);
    f("loadingBarValue", loadingBarValue);
    f("gameStateFileName", gameStateFileName);
    f("staticDataFileName", staticDataFileName);
}

engine::Routine GlobalDataHandler::initGlobalDataHandler() {
    loadingBarValue = 0.75f;
    // Set before the wait, so it does not tell that the routine has finished; the end of the
    // routine and myDelegate do.
    isReady = true;
    co_await engine::wait_seconds(5);
    loadingBarValue = 1.0f;
    engine::log::info("Global data handler ready");
    if (myDelegate) myDelegate();
}

engine::Routine GlobalDataHandler::parseStaticData() {
    co_await readStaticData(engine::paths::asset(staticDataFileName));
}

// The path is taken by value because the routine outlives the caller's expression, and a reference
// could dangle once it is suspended.
engine::Routine GlobalDataHandler::readStaticData(std::string filePath) {
    PListFileRead read = PListFiles::read(filePath);
    co_await read;
    if (!read.succeeded()) co_return;
    // Parsed into a fresh table that is handed over only on success, so a broken file leaves the
    // earlier catalogue in place.
    PListDict table = make_plist_dict();
    if (PListManager::ParsePListFile(read.bytes(), table, false)) staticDataTable = table;
}

// Replaces any saved state with the packaged one, so a caller that wants to keep progress must
// check for a save first.
engine::Routine GlobalDataHandler::copyGameStateFileToPersistentData() {
    PListFileRead read = PListFiles::read(engine::paths::asset(gameStateFileName));
    co_await read;
    if (!read.succeeded()) co_return;
    PListFiles::writeFileReplacing((engine::paths::persistent_data() / gameStateFileName).string(), read.bytes());
}

engine::Routine GlobalDataHandler::parseGameStateData() {
    co_await readStateData((engine::paths::persistent_data() / gameStateFileName).string());
}

engine::Routine GlobalDataHandler::readStateData(std::string filePath) {
    PListFileRead read = PListFiles::read(filePath);
    co_await read;
    if (!read.succeeded()) co_return;
    // An existing table is filled further, not replaced, so its holders see the new entries. The
    // parser merges dictionaries and appends arrays: reading a two-element array twice leaves four
    // elements.
    if (!gameStateTable) gameStateTable = make_plist_dict();
    PListManager::ParsePListFile(read.bytes(), gameStateTable, false);
}

// False when the table is null or cannot be written; the previous file then stays as it was.
bool GlobalDataHandler::saveGameState(const PListDict& stateTable) {
    return PListManager::SavePlistToFile((engine::paths::persistent_data() / gameStateFileName).string(), stateTable);
}
