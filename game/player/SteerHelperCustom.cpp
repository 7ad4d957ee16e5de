#include "game/player/SteerHelperCustom.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"

ENGINE_COMPONENT(SteerHelperCustom)

void SteerHelperCustom::describe(engine::Fields& f) {
    f("Threshold", Threshold);
    f("rayHeight", rayHeight);
}

// The player's vehicle form is a child of the character's body: the body is found above it.
void SteerHelperCustom::start() { rb = game_object()->get_component_in_parent<engine::Rigidbody>(); }

void SteerHelperCustom::fixed_update() {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    // Triggers around the vehicle are not ground.
    onGround = engine::physics::raycast(transform()->position(), engine::vec3::down, rayHeight,
                                        engine::physics::default_raycast_layers, false)
                   .has_value();
    using C = engine::RigidbodyConstraints;
    body->constraints = onGround ? body->constraints & ~C::FreezeRotation : body->constraints | C::FreezeRotation;
}
