#pragma once

#include <string>

#include "engine/core/Fields.hpp"

// Plain records of the saved game snapshot. Fields are listed in declaration order, base class first,
// which is also their order in the snapshot's JSON text.
struct CharacterModel {
    bool isLocked = false;
    int price = 0;

    void describe(engine::Fields& f) {
        f("isLocked", isLocked);
        f("price", price);
    }
};

struct BikeModel : CharacterModel {
    float acceleration = 0;
    float brakingPower = 0;
    float topSpeed = 0;
    float handling = 0;

    void describe(engine::Fields& f) {
        CharacterModel::describe(f);
        f("acceleration", acceleration);
        f("brakingPower", brakingPower);
        f("topSpeed", topSpeed);
        f("handling", handling);
    }
};

struct RobotModelFly : CharacterModel {
    float health = 0;
    float healthRecovery = 0;
    float stamina = 0;
    float staminaRecovery = 0;

    void describe(engine::Fields& f) {
        CharacterModel::describe(f);
        f("health", health);
        f("healthRecovery", healthRecovery);
        f("stamina", stamina);
        f("staminaRecovery", staminaRecovery);
    }
};

struct LevelModelFly {
    std::string levelTitle = "Level";
    std::string levelDescription;
    int totalEnemies = 0;
    int maxInWaves = 0;
    std::string playerType = "Robot";
    bool locked = true;
    bool unlockNextOnSucces = true;
    std::string imageLink;  // none until the scene data names an image
    std::string objective;

    void describe(engine::Fields& f) {
        f("levelTitle", levelTitle);
        f("levelDescription", levelDescription);
        f("totalEnemies", totalEnemies);
        f("maxInWaves", maxInWaves);
        f("playerType", playerType);
        f("locked", locked);
        f("unlockNextOnSucces", unlockNextOnSucces);
        f("imageLink", imageLink);
        f("objective", objective);
    }
};
