/*
 * Picks the health component by the object's own tag and leaves the actual reset to it; an object
 * with another tag, or without that component, stays as it is.
 */
#include "game/world/Resetter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "game/core/Tags.hpp"
#include "game/world/CivilianHealth.hpp"
#include "game/world/TrafficCarHealth.hpp"

ENGINE_COMPONENT(Resetter)

void Resetter::ResetToOriginalState() {
    if (compare_tag(Tags::NPC)) {
        if (auto* health = get_component<CivilianHealth>()) health->Reset();
    } else if (compare_tag(Tags::TrafficCar)) {
        if (auto* health = get_component<TrafficCarHealth>()) health->ResetCar();
    }
}
