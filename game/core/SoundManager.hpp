#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/media/AudioClip.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/math/Math.hpp"
#include "game/core/PersistantSingleton.hpp"
#include "game/core/Singleton.hpp"

// Music and interface sounds: main-menu and gameplay music, effects, the level-complete jingle,
// the ringing of an incoming quest call and the button click.
class SoundManager : public Singleton<SoundManager> {
public:
    engine::Ref<engine::AudioSource> gpAudioSource;
    engine::Ref<engine::AudioSource> mmAudioSource;
    engine::Ref<engine::AudioSource> effects;
    engine::Ref<engine::AudioSource> levelCompleteSource;
    engine::Ref<engine::AudioSource> callRingingSound;
    engine::AudioClipPtr buttonSound;
    engine::AudioClipPtr mmSound;
    engine::AudioClipPtr jumpSound;
    engine::AudioClipPtr powerUp;

    void PlayMMSound();
    void PlayGPSound();
    void StopGPSound();
    void StopMMSoud();
    void PlayLevelCompleteSound();
    void StopLevelCompleteSound();
    void EffectsSounds(const engine::AudioClipPtr& clip);
    void PauseAll();
    void ResumeAll();

    void OnEnableCallback() override {}
    void OnApplicationQuitCallback() override {}
    void describe(engine::Fields& f) override;

private:
    void StopBackgroundMusic();
    std::vector<engine::Ref<engine::AudioSource>> paused_;  // what PauseAll held
};

// Menu background music and the selection voice lines.
class GlobalSoundManager : public Singleton<GlobalSoundManager> {
public:
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> effectAudioSource;
    engine::AudioClipPtr bgSound;
    engine::AudioClipPtr welcome, selectACar, selectARobot;
    engine::AudioClipPtr cashSound, robotSelected, carSelected, shortSiren, shortRobot;

    void playBgSound();
    void stopBGSound();
    void playThisEffect(const engine::AudioClipPtr& clip);
    void playCashSound() {}

    void start() override { playBgSound(); }
    void OnEnableCallback() override {}
    void OnApplicationQuitCallback() override {}
    void describe(engine::Fields& f) override;
};

namespace lumenpkg {
class GlobalSoundManager : public PersistantSingleton<lumenpkg::GlobalSoundManager> {
public:
    engine::Ref<engine::AudioSource> audioSource;
    void playThisEffect(const engine::AudioClipPtr& clip);
    void describe(engine::Fields& f) override { f("audioSource", audioSource); }
};
}  // namespace lumenpkg

// Plays its object's sound a moment (real time) after the object is enabled.
class PlayDelayedSoundOnEnable : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> src;
    float waitTime = 0.3f;

    void awake() override;
    void on_enable() override;
    engine::Routine PlayAfterDelay();
    void describe(engine::Fields& f) override { f("waitTime", waitTime); }
};

// Clicks when the button on its object is pressed.
class PlayButtonClickSound : public engine::Behaviour {
public:
    void start() override;
};

namespace VantaTechnologyLibrary::Extensions {
// Fire-and-forget playing of a clip.
class AudioClipExtensions {
public:
    static void Play(const engine::AudioClipPtr& clip);
    static void PlayClipAtPoint(const engine::AudioClipPtr& clip, const engine::Vec3& position);
    static void PlayClipAtPoint(const engine::AudioClipPtr& clip, const engine::Vec3& position, float volume);
    static void PlayClipAtPoint(const engine::AudioClipPtr& clip, const engine::Vec3& position, float volume, float pitch,
                                float pan);
};
}  // namespace VantaTechnologyLibrary::Extensions
