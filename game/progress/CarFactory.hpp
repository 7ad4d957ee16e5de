#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/progress/CarModelController.hpp"
#include "game/progress/LevelModel.hpp"

// Controllers indexed by key, kept in key text order ("vehicle_10" before "vehicle_2"). The car and
// robot factories share it; their keys are a word, "_" and a decimal index.
template <class Controller>
class CharacterFactory {
public:
    std::map<std::string, std::shared_ptr<Controller>> allCarModelControllers;

    void Init();
    // A key that is already present (or no controller) is an error: false, nothing changes.
    bool addCarModelController(const std::string& key, std::shared_ptr<Controller> controller);
    std::shared_ptr<Controller> getCarModelControllerForKey(const std::string& key) const;
    bool getIfCarIsBought(const std::string& carKey) const;
    // The controller at position index (from 0) in key order; none out of range.
    std::shared_ptr<Controller> getCarModelByIndex(int index) const;
    // The decimal number after the first "_" of key; -1, with a warning, when there is none.
    static int getIndex(const std::string& key);
    bool isTereAnyThingToBuy() const;
};

// The cars of the catalogue.
class CarFactory : public CharacterFactory<CarModelController> {
public:
    // Reports the purchase and sets the bought flag; charges nothing. Unknown keys do nothing.
    void buyThisCar(const std::string& carKey);
};

// The robots of the catalogue.
class RobotFactory : public CharacterFactory<RobotModelController> {
public:
    // Reports the unlock and sets the bought flag; charges nothing. Unknown keys do nothing.
    void buyThisCar(const std::string& carKey);
};

// The levels of the catalogue, by level key in key text order.
class LevelFactory {
public:
    std::map<std::string, std::shared_ptr<LevelModelController>> allLevelModelControllers;

    void Init();
    bool addLevelModelController(const std::string& key, std::shared_ptr<LevelModelController> controller);
    // The key must be present; an unknown one is logged and changes nothing.
    void unlockThisLevel(const std::string& lvlKey);
};
