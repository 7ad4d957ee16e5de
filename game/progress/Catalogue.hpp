#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/progress/CarFactory.hpp"
#include "game/progress/PListValue.hpp"

// The catalogue built from the static data tree (StaticData.plist), whose root holds:
//   "Cars"          array of car records, each with its "key" (vehicle_<n>)   -> carFactory
//   "Robots"        array of robot records, each with its "key" (robot_<n>)   -> robotFactory
//   "LevelSections" array of section records in play order; section n (from 1) holds, besides its
//                   own entries, "Levels": an array of level records, level m (from 1) -> levelFactory
//                   under the key "n-m"
// A record that does not load is left out with an error line; the others are kept.
class Catalogue {
public:
    CarFactory carFactory;
    RobotFactory robotFactory;
    LevelFactory levelFactory;
    // By section number ("1", "2", ...), in key text order like the factories.
    std::map<std::string, std::shared_ptr<LevelSectionModel>> levelSections;

    // True when every record loaded.
    bool initWithStaticData(const PListDict& staticData);
};
