#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/EventTrigger.hpp"

// Turns a showcase slowly about its vertical axis; while the player drags over it, the drag turns it.
class GarageRotationScript : public engine::Behaviour {
public:
    std::string axisName = "Horizontal";
    float rotationSpeed = 10;
    float xSpeed = 5;
    float ySpeed = 5;  // not used
    bool resetRotation = false;
    float x = 0;  // yaw in degrees
    float y = 0;  // not used
    bool isDrag = false;
    engine::Ref<engine::ui::EventTrigger> eventTrigger;
    bool screenTapped = false;

    void HandleDragEvent();
    void OnPointerDrag(const engine::ui::PointerEventData& eventData);
    void OnEndDrag(const engine::ui::PointerEventData& eventData);

    void start() override;
    void update() override;
    void describe(engine::Fields& f) override;
};
