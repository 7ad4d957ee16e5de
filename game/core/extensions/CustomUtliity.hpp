#pragma once

#include "engine/math/Math.hpp"

namespace engine {
class GameObject;
}

class CustomUtliity {
public:
    // Local position and local Euler angles (degrees) in one go; a missing object is skipped.
    static void SetLocalPosition(engine::GameObject* obj, engine::Vec3 pos, engine::Vec3 rot);
};
