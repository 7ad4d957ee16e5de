#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The two folders the game knows: the persistent data folder (saved progress, analytics log,
// downloads) and the packaged asset folder (scene documents, data the game is given).
namespace engine::paths {

// $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, unless set (<name> from app::identity()).
std::filesystem::path persistent_data();
void set_persistent_data(const std::filesystem::path& folder);

// The packaged asset folder, unless set: the first folder of asset_places() that exists, else the
// folder beside the program. May be a URL when set.
std::string assets();
void set_assets(const std::string& folder_or_url);

// The places looked at for the asset folder, in order, each with where it comes from: $ROBOCITY_ASSETS
// alone when it is set; else assets/ beside the program, <prefix>/share/<name>/assets above the
// program's bin/, and the program's fallback (its source tree's assets, for a build not installed).
struct AssetPlace {
    std::string origin;
    std::filesystem::path folder;
};
std::vector<AssetPlace> asset_places();
// The program's last place to look; kept across runtimes.
void set_fallback_assets(const std::filesystem::path& folder);
// assets() joined with a relative name, with one "/" between them.
std::string asset(const std::string& relative);

// Resets both to their defaults (a new runtime).
void reset();

}  // namespace engine::paths
