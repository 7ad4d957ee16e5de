/*
 * Remembers where each listed car stood on waking, then times how long each one stays inactive and
 * puts it back there once the delay has passed.
 */
#include "game/world/PoliceDispatch.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"

ENGINE_COMPONENT(PoliceDispatch)

void PoliceDispatch::describe(engine::Fields& f) {
    f("cars", cars);
    f("redispatchDelay", redispatchDelay);
}

void PoliceDispatch::awake() {
    starts_.clear();
    for (const auto& car : cars) {
        Start s;
        // An empty slot still gets a default Start, so that cars and starts_ share the same
        // indexes.
        if (car) s.position = car->transform()->position(), s.rotation = car->transform()->rotation();
        starts_.push_back(s);
    }
}

void PoliceDispatch::update() {
    for (std::size_t i = 0; i < cars.size() && i < starts_.size(); ++i) {
        engine::GameObject* car = cars[i].get();
        Start& s = starts_[i];
        // Being active clears the count, so separate absences don't add up.
        if (!car || car->active_self()) {
            s.out_for = 0;
            continue;
        }
        s.out_for += engine::time::delta_time();
        if (s.out_for < redispatchDelay) continue;
        s.out_for = 0;
        // Back at its start, at rest; its agent finds the mesh there when it is switched on.
        car->transform()->set_position_and_rotation(s.position, s.rotation);
        if (auto* body = car->get_component<engine::Rigidbody>()) {
            // Momentum left from the wreck would otherwise carry the car off its start.
            body->set_velocity({0, 0, 0});
            body->set_angular_velocity({0, 0, 0});
        }
        car->set_active(true);
    }
}
