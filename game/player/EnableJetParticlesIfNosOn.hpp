#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class AudioSource;
class VehicleController;
}  // namespace engine

// The vehicle form's exhaust: the jet flames burn while cruising, the boost flames (and the jet
// sound) while the boost is on.
class EnableJetParticlesIfNosOn : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> jetSound;
    std::vector<engine::Ref<engine::GameObject>> jetparticles;
    std::vector<engine::Ref<engine::GameObject>> nosParticleSystem;

    void start() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    engine::Ref<engine::VehicleController> carController;
    std::size_t totalJetParticles = 0;
    bool particlesOn = false;
    bool nosParticlesOn = false;
};
