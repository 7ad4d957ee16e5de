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

void CustomCarController::awake() {
    carController = game_object()->get_component_in_parent<engine::VehicleController>();
    restRotation = transform()->local_rotation();
}

// The lean is set from the rest pose every frame rather than added to the last one, which would
// spin the body round while the wheel is held.
void CustomCarController::update() {
    const engine::VehicleController* car = carController.get();
    if (!car) return;
    const engine::Quat turn = engine::angle_axis(maxYRotation * car->steering, engine::normalized({5, 1, 5}));
    transform()->set_local_rotation(restRotation * turn);
}
