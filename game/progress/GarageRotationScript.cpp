/*
 * Keeps a yaw angle in x and writes it to the object's transform on each update, except the one
 * that handles a reset. Listeners on the event trigger set and clear isDrag, and update reads it
 * to choose between following the input axis and turning at the idle speed.
 */
#include "game/progress/GarageRotationScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"

ENGINE_COMPONENT(GarageRotationScript)

void GarageRotationScript::describe(engine::Fields& f) {
    f("axisName", axisName);
    f("rotationSpeed", rotationSpeed);
    f("xSpeed", xSpeed);
    f("ySpeed", ySpeed);
    f("resetRotation", resetRotation);
    f("x", x);
    f("y", y);
    f("isDrag", isDrag);
    f("eventTrigger", eventTrigger);
    f("screenTapped", screenTapped);
}

// A turntable given its object's event trigger listens to it from the start.
void GarageRotationScript::start() {
    HandleDragEvent();
}

void GarageRotationScript::update() {
    // The new yaw reaches the transform on the next update, with that frame's step added: at 10
    // degrees a second and a 0.02 s frame, 90.2.
    if (resetRotation) {
        x = 90;
        resetRotation = false;
        return;
    }
    const float dt = engine::time::delta_time();
    if (engine::input::pointer().down[0] || screenTapped) {
        // Nothing here clears this flag, so after the first press isDrag alone decides between
        // drag and idle turning.
        screenTapped = true;
        // Speeds are per second: an axis value of 0.5 with xSpeed 5 and a 0.02 s frame takes 0.05
        // degrees off x.
        if (isDrag) x -= engine::input::axis(axisName) * xSpeed * dt;
        else x += rotationSpeed * dt;
    } else {
        x += rotationSpeed * dt;
    }
    transform()->set_euler_angles({0, x, 0});
}

void GarageRotationScript::HandleDragEvent() {
    if (!eventTrigger) return;
    // The listeners hold a reference they can test, not a bare this, because the trigger may call
    // them after this component is gone.
    engine::Ref<GarageRotationScript> self(this);
    eventTrigger->add_listener(engine::ui::EventTriggerType::Drag, [self](const engine::ui::PointerEventData&) {
        if (self) self->isDrag = true;
    });
    eventTrigger->add_listener(engine::ui::EventTriggerType::EndDrag, [self](const engine::ui::PointerEventData&) {
        if (self) self->isDrag = false;
    });
}

void GarageRotationScript::OnPointerDrag(const engine::ui::PointerEventData&) {
    isDrag = true;
}

void GarageRotationScript::OnEndDrag(const engine::ui::PointerEventData&) {
    isDrag = false;
}
