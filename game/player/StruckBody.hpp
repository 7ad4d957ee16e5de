#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

// The object a damage volume has touched: the body the collider belongs to, or the collider's own
// object when it is static (a building).
inline engine::GameObject* struck_body(engine::Collider& other) {
    engine::Rigidbody* body = other.attached_rigidbody();
    return body ? body->game_object() : other.game_object();
}

// The health component of what was touched, on the body's object or above it.
template <class T>
T* struck_part(engine::Collider& other) {
    return struck_body(other)->template get_component_in_parent<T>();
}
