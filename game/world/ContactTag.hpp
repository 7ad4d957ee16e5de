#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

// The tag of the body a collider moves with (its own object's when it has no body): volumes of the
// city react to the car or the character that came in, whichever part of it touched.
inline const std::string& contact_tag(const engine::Collider& other) {
    if (auto* body = other.game_object()->get_component_in_parent<engine::Rigidbody>()) return body->tag();
    return other.tag();
}
