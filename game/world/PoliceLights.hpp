#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/media/AudioClip.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Light;
}  // namespace engine

// A light bar and siren: red and blue in a twelve-step pattern while `activeLight` is set, the bar's
// objects blinking every 0.4 s while enabled.
class PoliceLights : public engine::Behaviour {
public:
    bool activeLight = true;
    float time = 20;
    engine::Ref<engine::AudioSource> policeAudioSource;
    std::vector<engine::AudioClipPtr> policeAudioClips;
    std::vector<engine::Ref<engine::Light>> RedLights;
    std::vector<engine::Ref<engine::Light>> BlueLights;
    std::vector<engine::Ref<engine::GameObject>> lights;
    float timer = 0;
    int lightNum = 0;

    void awake() override;
    void on_enable() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    engine::Routine Blink();
    void RandomClip();
    static void Switch(const std::vector<engine::Ref<engine::Light>>& set, bool on);
};
