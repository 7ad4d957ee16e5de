#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/progress/GenericUpgradeModel.hpp"
#include "game/progress/PListValue.hpp"

// One car of the catalogue. It keeps its record and reads prices and ratings from it on demand.
class CarModel {
public:
    std::optional<std::string> carName;  // "name"
    std::optional<std::string> carKey;   // "key"
    std::vector<GenericUpgradeGroupModel> allUpgradeModelGroups;
    std::vector<std::string> upgradesBought;
    bool isCarBought = false;
    PListDict myHash;

    // False, with an error line, when an entry has the wrong kind or an upgrade does not load.
    bool initWithDic(const PListDict& inputHash);
};

// One robot of the catalogue; the same layout as a car.
class RobotModel {
public:
    std::optional<std::string> name;  // "name"
    std::optional<std::string> key;   // "key"
    std::vector<GenericUpgradeGroupModel> allUpgradeModelGroups;
    std::vector<std::string> upgradesBought;
    bool isCarBought = false;  // the robot's bought flag
    PListDict myHash;

    bool initWithDic(const PListDict& inputHash);
};
