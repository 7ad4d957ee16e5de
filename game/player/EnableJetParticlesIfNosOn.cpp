/*
 * Polls the vehicle controller's boost state every frame and switches two lists of flame objects
 * and one sound to match, doing nothing when no controller was found at start.
 */
#include "game/player/EnableJetParticlesIfNosOn.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/packages/vehicle/VehicleController.hpp"

ENGINE_COMPONENT(EnableJetParticlesIfNosOn)

void EnableJetParticlesIfNosOn::describe(engine::Fields& f) {
    f("jetSound", jetSound);
    f("jetparticles", jetparticles);
    f("nosParticleSystem", nosParticleSystem);
}

void EnableJetParticlesIfNosOn::start() {
    carController = game_object()->get_component_in_parent<engine::VehicleController>();
    // The count is fixed here and update indexes the jet list up to it, so the list must not
    // shrink afterwards.
    totalJetParticles = jetparticles.size();
}

void EnableJetParticlesIfNosOn::update() {
    const engine::VehicleController* car = carController.get();
    if (!car) return;
    nosParticlesOn = car->boost_on();
    particlesOn = !nosParticlesOn;
    // A boost list shorter than the jet list lights what it has.
    const std::size_t boosts = std::min(totalJetParticles, nosParticleSystem.size());
    for (std::size_t i = 0; i < totalJetParticles; ++i)
        if (jetparticles[i]) jetparticles[i]->set_active(particlesOn);
    for (std::size_t i = 0; i < boosts; ++i)
        if (nosParticleSystem[i]) nosParticleSystem[i]->set_active(nosParticlesOn);
    engine::AudioSource* sound = jetSound.get();
    if (!sound) return;
    // The is_playing test keeps the sound from restarting every frame; if it ends while the boost
    // is still on, it begins again.
    if (nosParticlesOn && !sound->is_playing()) {
        sound->set_enabled(true);
        sound->play();
    } else if (!nosParticlesOn && sound->enabled()) {
        sound->set_enabled(false);
        sound->stop();
    }
}
