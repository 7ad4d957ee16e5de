#pragma once

#include <filesystem>
#include <string>

// The two folders the game knows: the persistent data folder (saved progress, analytics log,
// downloads) and the packaged asset folder (scene documents, data the game is given).
namespace engine::paths {

// $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, unless set (<name> from app::identity()).
std::filesystem::path persistent_data();
void set_persistent_data(const std::filesystem::path& folder);

// assets/ beside the program (or in its install prefix), unless set. May be a URL.
std::string assets();
void set_assets(const std::string& folder_or_url);
// assets() joined with a relative name, with one "/" between them.
std::string asset(const std::string& relative);

// Resets both to their defaults (a new runtime).
void reset();

}  // namespace engine::paths
