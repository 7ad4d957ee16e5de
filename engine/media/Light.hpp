#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light source; switched on and off through its enabled flag. Headless it lights nothing; the
// game's flashing and flickering effects drive its intensity and enabled flag.
class Light : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color{};
    float intensity = 1;
    float range = 10;
    float spot_angle = 30;  // degrees, spot lights
    LightShadows shadows = LightShadows::None;

    void describe(Fields& f) override;
};

}  // namespace engine
