#include "game/player/CustomCarController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/packages/vehicle/VehicleController.hpp"

ENGINE_COMPONENT(CustomCarController)

void CustomCarController::describe(engine::Fields& f) {
    f("maxYRotation", maxYRotation);
    f("rotationSpeed", rotationSpeed);
}

void CustomCarController::awake() { carController = get_component<engine::VehicleController>(); }

void CustomCarController::update() {
    const engine::VehicleController* car = carController.get();
    if (!car) return;
    const engine::Quat turn = engine::angle_axis(maxYRotation * car->steering, engine::normalized({5, 1, 5}));
    transform()->set_local_rotation(transform()->local_rotation() * turn);
}
