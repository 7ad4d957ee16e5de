/*
 * Moves the coin balance between memory and the preference store, after bringing in the balances
 * of an older binary file if one is present. Assets sit in a map by name held by the current
 * runtime, so every lookup of one name within a run yields the same object. LoadData imports first
 * and reads the store afterwards, so imported coins show at once. AddToCoins and ClearData touch
 * only the memory; the store learns of the change when SaveData runs.
 */
#include "game/core/GlobalGameDataAsset.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/GlobalDataFile.hpp"
#include "game/core/PrefKeys.hpp"

namespace {
struct Assets : engine::RuntimeService {
    // The map's shared pointers keep an asset and its coins alive even while no scene object
    // refers to it.
    std::map<std::string, std::shared_ptr<GlobalGameDataAsset>> by_name;
};
}  // namespace

std::shared_ptr<GlobalGameDataAsset> GlobalGameDataAsset::Shared(const std::string& name) {
    // A new name gets an empty pointer here, and the reference lets the code below fill that same
    // map entry.
    auto& slot = engine::Runtime::current().service<Assets>().by_name[name];
    if (!slot) {
        slot = std::make_shared<GlobalGameDataAsset>();
        slot->name = name;
    }
    return slot;
}

void GlobalGameDataAsset::LoadData() {
    namespace fs = std::filesystem;
    fs::path file = engine::paths::persistent_data() / GlobalDataFile::FileName;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        auto text = engine::read_file(file);
        // This text stands for a failed read; Decode gets its address to explain bytes that are
        // not in the expected format.
        std::string why = "it cannot be read";
        auto balances =
            text ? GlobalDataFile::Decode(std::vector<std::uint8_t>(text->begin(), text->end()), &why) : std::nullopt;
        if (balances) {
            // The import replaces the stored balances and does not add to them: a file with 250
            // coins over a stored 40 gives 250, and importing the same file again still gives 250.
            engine::prefs::set_int(PrefKeys::Coins, balances->coins);
            engine::prefs::set_int(PrefKeys::Gems, balances->gems);
            // The old file is the only copy until the store holds its values on the disk.
            if (engine::prefs::save())
                fs::remove(file, ec);
            else
                engine::log::warning("The old data file " + file.string() +
                                     " is kept until its balances are saved in the preference store");
        } else {
            // Whatever it holds stays where it is: nothing the player had is thrown away.
            engine::log::warning("The old data file " + file.string() + " was not imported: " + why +
                                 "; it is left in place");
        }
    }
    coins = engine::prefs::get_int(PrefKeys::Coins, 0);
}

void GlobalGameDataAsset::SaveData() { engine::prefs::set_int(PrefKeys::Coins, coins); }
void GlobalGameDataAsset::ClearData() { coins = 0; }
void GlobalGameDataAsset::AddToCoins(int coinsToAdd) { coins += coinsToAdd; }

// Only the name is written, or null for an empty pointer; the coin count never goes into scene
// data.
engine::Json engine::FieldTraits<std::shared_ptr<GlobalGameDataAsset>>::to_json(const void* v) {
    auto& p = *static_cast<const std::shared_ptr<GlobalGameDataAsset>*>(v);
    return p ? Json(p->name) : Json(nullptr);
}

// An empty result means success. On an error the text is returned and the pointer keeps its former
// value.
std::string engine::FieldTraits<std::shared_ptr<GlobalGameDataAsset>>::from_json(void* v, const Json& j) {
    auto& p = *static_cast<std::shared_ptr<GlobalGameDataAsset>*>(v);
    if (j.is_null()) {
        p.reset();
        return {};
    }
    if (j.is_string()) {
        p = GlobalGameDataAsset::Shared(j.get<std::string>());
        return {};
    }
    // The contains test must come before the lookup, because indexing a const JSON object with an
    // absent key is undefined.
    if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
        p = GlobalGameDataAsset::Shared(j["asset"].get<std::string>());
        return {};
    }
    return "expected the name of a data asset";
}
