#include "game/world/TrafficCarWheelRotator.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/core/MissionReports.hpp"

ENGINE_COMPONENT(TrafficCarWheelRotator)

void TrafficCarWheelRotator::ToggleWheelPower(bool Switch) {
    WheelStop = !Switch;
}

namespace {

// Farther from the player's character than this, a car's wheels (a few pixels across) stand still.
constexpr float kTurningDistance = 100.0f;

}  // namespace

void TrafficCarWheelRotator::update() {
    if (WheelStop) return;
    if (const engine::GameObject* player = PlayerLocation::Character())
        if (engine::distance(player->transform()->position(), transform()->position()) > kTurningDistance)
            return;
    // The wheels are found first, all four at once (each lies elsewhere in memory), then turned by
    // the same step about their axles.
    engine::Transform* wheels[4];
    const std::size_t count = std::min<std::size_t>(Wheels.size(), 4);
    for (std::size_t i = 0; i < count; ++i) wheels[i] = Wheels[i] ? Wheels[i]->transform() : nullptr;
    const engine::Quat step =
        engine::angle_axis(CarWheelSpeed * engine::time::delta_time(), engine::vec3::right);
    for (std::size_t i = 0; i < count; ++i)
        if (wheels[i]) wheels[i]->set_local_rotation(wheels[i]->local_rotation() * step);
}

void TrafficCarWheelRotator::describe(engine::Fields& f) {
    f("Wheels", Wheels);
    f("CarWheelSpeed", CarWheelSpeed);
    f("WheelStop", WheelStop);
}
