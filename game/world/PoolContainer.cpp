/*
 * On waking offers itself as the shared instance, which the first container keeps, and exposes its
 * pool names as described fields.
 */
#include "game/world/PoolContainer.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/SceneInstance.hpp"

ENGINE_COMPONENT(PoolContainer)

void PoolContainer::awake() { scene_instance::first_wins(instance.get(), this); }

void PoolContainer::describe(engine::Fields& f) {
    f("PlayerBullets", PlayerBullets);
    f("PlayerBulletsFx", PlayerBulletsFx);
    f("EnemyBullets", EnemyBullets);
    f("EnemyBulletsFx", EnemyBulletsFx);
    f("Explosion", Explosion);
}
