/*
 * Loads the game state into one shared controller and lends out a pointer to it. The first call
 * provides a working copy if there is none, parses it and keeps the controller; later calls return
 * that same result, which stays null after a failed read.
 */
#include "game/progress/CurrentGameState.hpp"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Statics.hpp"
#include "engine/storage/Paths.hpp"
#include "game/progress/GameStateController.hpp"
#include "game/progress/PListFiles.hpp"
#include "game/progress/PListManager.hpp"

namespace current_game_state {

namespace {

constexpr const char* kFileName = "GameStateData.plist";

engine::Static<std::shared_ptr<GameStateController>> g_state;
engine::Static<bool> g_read{false};

}  // namespace

GameStateController* get() {
    if (!g_read.get()) {
        g_read = true;
        const std::string working = (engine::paths::persistent_data() / kFileName).string();
        // Tests whether the file exists, not whether it parses, so a damaged working copy is not
        // replaced by the packaged one.
        if (!std::filesystem::exists(working))
            if (const auto packaged = PListFiles::readLocalFile(engine::paths::asset(kFileName)))
                PListFiles::writeFileReplacing(working, *packaged);
        PListDict root = make_plist_dict();
        const auto text = PListFiles::readLocalFile(working);
        if (text && PListManager::ParsePListFile(*text, root, false)) {
            // Built only after a successful parse, so callers get either null or a controller with
            // its state assigned.
            auto state = std::make_shared<GameStateController>();
            state->assignStateModel(root);
            g_state = state;
        } else {
            engine::log::error("The game state " + working + " could not be read; the HUD shows no fuel");
        }
    }
    return g_state.get().get();
}

}  // namespace current_game_state
