/*
 * While enabled, listens for the scene-wide event and answers it with a routine that waits, plays
 * the sound, shakes, leaves the explosion and destroys the object. The one listener made in awake
 * is handed to both StartListening and StopListening, so awake has to run before on_enable.
 */
#include "game/world/SelfDestruct.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/AudioSource.hpp"

ENGINE_COMPONENT(SelfDestruct)

namespace {
const std::string DestroyEvent = "Destroy";
}

void SelfDestruct::describe(engine::Fields& f) { f("explosion", explosion); }

void SelfDestruct::awake() {
    audioSource = get_component<engine::AudioSource>();
    listener_ = EventAction([this] { Destroy(); });
}

void SelfDestruct::on_enable() { EventManager::StartListening(DestroyEvent, listener_); }

void SelfDestruct::on_disable() { EventManager::StopListening(DestroyEvent, listener_); }

void SelfDestruct::Destroy() {
    // Stops listening first, so a repeat of the event during the shaking does not start a second
    // routine.
    EventManager::StopListening(DestroyEvent, listener_);
    start_routine(Shake());
}

engine::Routine SelfDestruct::Shake() {
    co_await engine::wait_seconds(engine::random::range(0.0f, 1.0f));
    if (audioSource) {
        audioSource->set_pitch(engine::random::range(0.75f, 1.75f));
        audioSource->play();
    }
    const double shakeTime = engine::random::range(1.0f, 3.0f);
    const double until = engine::time::time() + shakeTime;
    while (engine::time::time() < until) {
        // These random steps add up, so the prop can drift: with shake at 0.2, up to 0.2 along x
        // and z and 20 degrees of yaw per frame.
        transform()->translate(engine::Vec3(engine::random::range(-shake, shake), 0, engine::random::range(-shake, shake)),
                               engine::Space::Self);
        transform()->rotate(engine::vec3::up, engine::random::range(-100 * shake, 100 * shake), engine::Space::Self);
        co_await engine::next_frame();
    }
    if (explosion) engine::instantiate(explosion.get(), transform()->position(), transform()->rotation());
    engine::destroy(game_object());
}
