#include "game/missions/CutsceneProjectileFiring.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"

ENGINE_COMPONENT(CutsceneProjectileFiring)

void CutsceneProjectileFiring::describe(engine::Fields& f) {
    f("fire", fire);
    f("projectileToSpawn", projectileToSpawn);
    f("speed", speed);
    f("fireDelay", fireDelay);
}

// The routine ends with the object: the engine stops it when the object goes inactive, and the next
// enabling starts a new one.
void CutsceneProjectileFiring::on_enable() {
    start_routine(Fire());
}

engine::Routine CutsceneProjectileFiring::Fire() {
    while (true) {
        if (fire) Shoot();
        // A delay of 0 still waits a frame, so the routine never spins inside one frame.
        if (fireDelay > 0)
            co_await engine::wait_seconds(fireDelay);
        else
            co_await engine::next_frame();
    }
}

void CutsceneProjectileFiring::Shoot() {
    if (!projectileToSpawn) return;
    engine::Transform* t = transform();
    engine::GameObject* shot = engine::instantiate(projectileToSpawn.get(), t->position(), t->rotation());
    if (!shot) return;
    if (auto* body = shot->get_component<engine::Rigidbody>())
        body->add_force(shot->transform()->forward() * static_cast<float>(speed));
}
