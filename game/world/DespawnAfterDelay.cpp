/*
 * Hands the object to the pool as soon as it is enabled and leaves the wait to the pool.
 */
#include "game/world/DespawnAfterDelay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/packages/pool/PoolManager.hpp"
#include "game/world/PoolContainer.hpp"

ENGINE_COMPONENT(DespawnAfterDelay)

void DespawnAfterDelay::describe(engine::Fields& f) { f("delay", delay); }

void DespawnAfterDelay::on_enable() {
    PoolContainer* names = PoolContainer::instance.get().get();
    // Without the container the pool's name is unknown, so nothing is scheduled.
    if (!names) {
        engine::log::warning("No pool names in the scene to despawn " + game_object()->name());
        return;
    }
    engine::pool::despawn(names->Explosion, game_object(), delay);
}
