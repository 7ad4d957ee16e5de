#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/progress/CarModel.hpp"

// Ratings of a car, 0 to 100 each as the stats panel shows them.
struct CarSpecs {
    float engine = 0;
    float speed = 0;
    float grip = 0;
    float acceleration = 0;
};

// Ratings of a robot.
struct RobotSpecs {
    float energy = 0;
    float ammo = 0;
    float fireRate = 0;
    float speed = 0;
};

// What the car and robot controllers share: the record, the last ratings computed, the
// bought flag and the price. A record entry of the wrong kind ends the operation that reads it with
// an error line: getPrice then gives 0, the ratings keep what was read before the bad entry.
template <class Model, class Specs>
class CharacterModelController {
public:
    std::shared_ptr<Model> carModel;
    Specs carSpecs;  // the last one computed

    bool getIfBought() const { return carModel && carModel->isCarBought; }
    int getPrice() const;
    // How the garage and the level show it: the record's optional "model" (a composite model's name)
    // and "paint" (a material's name). None when the record has no such entry or (with an error line)
    // when it is no string.
    std::optional<std::string> getModelName() const { return lookText("model"); }
    std::optional<std::string> getPaint() const { return lookText("paint"); }
    // The record's key; empty when it has none.
    std::string modelKey() const;

protected:
    void setBought() {
        if (carModel) carModel->isCarBought = true;
    }

private:
    std::optional<std::string> lookText(const char* entry) const;
};

// Wraps one car record for the shop and the stats panel.
class CarModelController : public CharacterModelController<CarModel, CarSpecs> {
public:
    void buyThisCar() { setBought(); }
    // "engine", "speed", "grip" and "acceleration" of the record, as floats.
    CarSpecs getCarSpecsStruct();
};

// Wraps one robot record.
class RobotModelController : public CharacterModelController<RobotModel, RobotSpecs> {
public:
    void buyThisRobot() { setBought(); }
    // "energy", "ammo", "fireRate" and "speed" of the record, as floats.
    RobotSpecs getCarSpecsStruct();
};
