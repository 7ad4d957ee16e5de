#pragma once

#include <memory>
#include <string>

#include "engine/core/Fields.hpp"

// The shared data asset with the coin balance in memory. One instance per run, shared by
// reference; scene data names it ({"asset": "GlobalGameData"} or simply "GlobalGameData").
class GlobalGameDataAsset {
public:
    int coins = 0;
    int highestLevelUnlocked = 0;
    int currentLevel = 0;

    void LoadData();
    void SaveData();
    void ClearData();
    void AddToCoins(int coinsToAdd);

    // The run's asset of that name, made on first use.
    static std::shared_ptr<GlobalGameDataAsset> Shared(const std::string& name = "GlobalGameData");
    std::string name = "GlobalGameData";
};

template <>
struct engine::FieldTraits<std::shared_ptr<GlobalGameDataAsset>> {
    static Json to_json(const void* v);
    static std::string from_json(void* v, const Json& j);
    static inline const CustomOps ops{&to_json, &from_json, "GlobalGameDataAsset"};
    static FieldRef make(std::shared_ptr<GlobalGameDataAsset>& v) {
        return FieldRef{FieldRef::Kind::Custom, &v, 0, &ops};
    }
};
