#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Statics.hpp"
#include "game/progress/CharacterModel.hpp"

struct DataModel {
    std::vector<LevelModelFly> levelModel;
    std::vector<RobotModelFly> robotModel;
    std::vector<BikeModel> bikeModel;

    void describe(engine::Fields& f) {
        f("levelModel", levelModel);
        f("robotModel", robotModel);
        f("bikeModel", bikeModel);
    }
};

struct GameData {
    DataModel data;

    void describe(engine::Fields& f) { f("data", data); }
};

// Keeps the snapshot of the catalogue of levels, robots and bikes in the preference store under
// "GameState". The first start writes the snapshot the scene data gives; later starts read it back.
// A stored text that cannot be read is left in the store as it is: the scene data's snapshot stays
// in memory and an error is logged, so nothing the player saved is overwritten.
class GameDataHandler : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<GameDataHandler>> instance;

    GameData gameData;

    // The current handler; when none is set, the first one among the loaded objects is taken.
    static GameDataHandler* Instance();
    static void Instance(GameDataHandler* value);

    engine::Routine LoadSave();
    engine::Routine UpdateSave();

    // The stored form of a snapshot: members named and ordered as the fields, no blanks, floats in
    // their shortest exact decimal form.
    static std::string ToJson(GameData& data);

    void awake() override;
    void describe(engine::Fields& f) override;
};
