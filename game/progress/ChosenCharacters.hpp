#pragma once

#include <memory>

#include "game/progress/Catalogue.hpp"

// The car and robot the player last confirmed in the garage, kept by their catalogue keys under
// "selectedCarKey" and "selectedRobotKey" in the preference store. The garage's carousels show the
// catalogue's cars and robots in key order, so the item at a carousel's index is the record at that
// index of its factory.
namespace chosen_characters {

// The shipped catalogue (StaticData.plist in the assets), read on first use and kept for the runtime.
// None, with one error line, when the file cannot be read; records that do not load are left out.
const Catalogue* shipped();

// The car under "selectedCarKey". With no key stored it is the catalogue's first car (the one that is
// always unlocked); a key the catalogue does not hold is logged and gives the first car as well, and
// the stored key is left as it is. None only for a catalogue without cars.
std::shared_ptr<CarModelController> car(const Catalogue& catalogue);
// The same for the robot under "selectedRobotKey".
std::shared_ptr<RobotModelController> robot(const Catalogue& catalogue);

// The place in the catalogue's key order of the car under "selectedCarKey" (the garage carousel's
// index of it); -1 when no key is stored or the catalogue does not hold it, so nothing counts as
// chosen.
int chosenCarIndex(const Catalogue& catalogue);
// The same for the robot under "selectedRobotKey".
int chosenRobotIndex(const Catalogue& catalogue);

// Stores the key of the car (robot) at index of the catalogue's key order and writes the store to
// storage. An index the catalogue has no record at is logged and stores nothing.
bool chooseCar(const Catalogue& catalogue, int index);
bool chooseRobot(const Catalogue& catalogue, int index);

}  // namespace chosen_characters
