/*
 * Listens for the active player while enabled and moves the spawner under each announced
 * transform. The serialized reference and the announced player may both be absent, in which case
 * the spawner stays where it is.
 */
#include "game/player/SetSpawnerChildOfActiveCameraAtRuntime.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "game/player/ActivePlayerScript.hpp"

ENGINE_COMPONENT(SetSpawnerChildOfActiveCameraAtRuntime)

void SetSpawnerChildOfActiveCameraAtRuntime::describe(engine::Fields& f) { f("trafficSpawner", trafficSpawner); }

void SetSpawnerChildOfActiveCameraAtRuntime::on_enable() {
    token_ = ActivePlayerScript::activePlayerEvent.subscribe([this](engine::Transform* player) { Attach(player); });
}

// The callback holds a plain `this`, so the subscription has to end here.
void SetSpawnerChildOfActiveCameraAtRuntime::on_disable() { ActivePlayerScript::activePlayerEvent.unsubscribe(token_); }

void SetSpawnerChildOfActiveCameraAtRuntime::Attach(engine::Transform* player) {
    engine::Transform* spawner = trafficSpawner.get();
    if (!spawner || !player) return;
    spawner->set_parent(player, false);
    // Local values count from the parent, so they are reset after the spawner has its new one.
    spawner->set_local_position(engine::vec3::zero);
    spawner->set_local_rotation(engine::identity_rotation());
}
