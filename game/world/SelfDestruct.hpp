#pragma once

#include "engine/core/Component.hpp"
#include "game/core/EventManager.hpp"

namespace engine {
class AudioSource;
}

// A prop that, on the scene-wide "Destroy" event, waits a moment, rattles in place for one to three
// seconds and blows up.
class SelfDestruct : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> explosion;

    void Destroy();

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;

private:
    engine::Routine Shake();

    float shake = 0.2f;
    engine::Ref<engine::AudioSource> audioSource;
    EventAction listener_;
};
