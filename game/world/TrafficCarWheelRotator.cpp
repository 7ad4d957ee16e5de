#include "game/world/TrafficCarWheelRotator.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

ENGINE_COMPONENT(TrafficCarWheelRotator)

void TrafficCarWheelRotator::ToggleWheelPower(bool Switch) {
    WheelStop = !Switch;
}

void TrafficCarWheelRotator::update() {
    if (WheelStop) return;
    const float degrees = CarWheelSpeed * engine::time::delta_time();
    const std::size_t count = std::min<std::size_t>(Wheels.size(), 4);
    for (std::size_t i = 0; i < count; ++i)
        if (Wheels[i]) Wheels[i]->transform()->rotate(engine::vec3::right, degrees, engine::Space::Self);
}

void TrafficCarWheelRotator::describe(engine::Fields& f) {
    f("Wheels", Wheels);
    f("CarWheelSpeed", CarWheelSpeed);
    f("WheelStop", WheelStop);
}
