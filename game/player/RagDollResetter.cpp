/*
 * Puts the bone back at zero position and identity rotation relative to its parent when it is
 * disabled.
 */
#include "game/player/RagDollResetter.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"

ENGINE_COMPONENT(RagDollResetter)

void RagDollResetter::on_disable() {
    transform()->set_local_position(engine::vec3::zero);
    transform()->set_local_rotation(engine::identity_rotation());
}
