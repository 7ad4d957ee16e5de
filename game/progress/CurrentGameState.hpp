#pragma once

class GameStateController;

// The game state the running game shows (balances such as the fuel): the working copy of
// "GameStateData.plist" in the persistent data folder, read on first use and kept for the runtime.
// Without a working copy the packaged template is copied there first, as a first start does.
namespace current_game_state {

// None, with one error line, when the state cannot be read; nothing is written over a working copy
// that does not read.
GameStateController* get();

}  // namespace current_game_state
