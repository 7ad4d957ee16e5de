#include "game/player/TransfomationParticleHandler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(TransfomationParticleHandler)

void TransfomationParticleHandler::on_enable() {
    // A switch that comes again before the 2 s are up shows the effect for 2 s from then.
    cancel_invoke("Hide");
    invoke("Hide", 2.0, [this] { game_object()->set_active(false); });
}
