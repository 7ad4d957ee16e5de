/*
 * Plays the music themes, effects and one-off clips through audio sources assigned as fields,
 * fetched from the object or created on the spot. SoundManager switches between the menu and
 * gameplay themes and silences the global background music whenever either starts. Pausing records
 * which sources were playing, and resuming works from that record. The smaller components play a
 * sound after a delay or on a button click.
 */
#include "game/core/SoundManager.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Selectable.hpp"

ENGINE_COMPONENT(SoundManager)
ENGINE_COMPONENT(GlobalSoundManager)
ENGINE_COMPONENT_NAMED(lumenpkg::GlobalSoundManager, "lumenpkg::GlobalSoundManager")
ENGINE_COMPONENT(PlayDelayedSoundOnEnable)
ENGINE_COMPONENT(PlayButtonClickSound)

void SoundManager::describe(engine::Fields& f) {
    f("gpAudioSource", gpAudioSource);
    f("mmAudioSource", mmAudioSource);
    f("effects", effects);
    f("levelCompleteSource", levelCompleteSource);
    f("callRingingSound", callRingingSound);
    f("buttonSound", buttonSound);
    f("mmSound", mmSound);
    f("jumpSound", jumpSound);
    f("powerUp", powerUp);
}

// One theme at a time: a scene's own music replaces the menu background music that plays from the start.
void SoundManager::StopBackgroundMusic() {
    // The manager may be absent or have no source assigned; both are tested here because
    // stopBGSound uses the source directly.
    if (auto* global = GlobalSoundManager::Instance())
        if (global->audioSource) global->stopBGSound();
}

// Both theme sources must be assigned, since one is stopped before the other starts.
void SoundManager::PlayMMSound() {
    gpAudioSource->stop();
    StopBackgroundMusic();
    mmAudioSource->play();
}

void SoundManager::PlayGPSound() {
    mmAudioSource->stop();
    StopBackgroundMusic();
    gpAudioSource->play();
}

void SoundManager::StopGPSound() { gpAudioSource->stop(); }
void SoundManager::StopMMSoud() { mmAudioSource->stop(); }
void SoundManager::PlayLevelCompleteSound() { levelCompleteSource->play(); }
void SoundManager::StopLevelCompleteSound() { levelCompleteSource->stop(); }
void SoundManager::EffectsSounds(const engine::AudioClipPtr& clip) { effects->play_one_shot(clip, 1.0f); }

void SoundManager::PauseAll() {
    paused_.clear();
    // levelCompleteSource is not in this list, so the level-complete sound is not held by a pause.
    for (auto* s : {mmAudioSource.get(), gpAudioSource.get(), effects.get()}) {
        // A silent source is not recorded, so a theme stopped before the pause stays stopped after
        // it.
        if (!s || !s->is_playing()) continue;
        s->pause();
        paused_.emplace_back(s);
    }
}

// Resumes what PauseAll held, and only that: starting every source would play both themes together.
void SoundManager::ResumeAll() {
    // A source may have been destroyed or may have left the paused state in the meantime; such
    // entries are skipped.
    for (auto& s : paused_)
        if (s && s->is_paused()) s->unpause();
    // With the list emptied, a second call resumes nothing.
    paused_.clear();
}

void GlobalSoundManager::describe(engine::Fields& f) {
    f("audioSource", audioSource);
    f("effectAudioSource", effectAudioSource);
    f("bgSound", bgSound);
    f("welcome", welcome);
    f("selectACar", selectACar);
    f("selectARobot", selectARobot);
    f("cashSound", cashSound);
    f("robotSelected", robotSelected);
    f("carSelected", carSelected);
    f("shortSiren", shortSiren);
    f("shortRobot", shortRobot);
}

// The clip is set on each call, so bgSound replaces whatever the source held before.
void GlobalSoundManager::playBgSound() {
    audioSource->set_clip(bgSound);
    audioSource->play();
}

void GlobalSoundManager::stopBGSound() { audioSource->stop(); }
void GlobalSoundManager::playThisEffect(const engine::AudioClipPtr& clip) { effectAudioSource->play_one_shot(clip, 1.0f); }

// This variant plays effects on audioSource itself, where the other GlobalSoundManager has a
// separate effect source.
void lumenpkg::GlobalSoundManager::playThisEffect(const engine::AudioClipPtr& clip) { audioSource->play_one_shot(clip); }

void PlayDelayedSoundOnEnable::awake() { src = get_component<engine::AudioSource>(); }

// Each enabling starts a new wait, so the sound plays again whenever the object is switched back
// on.
void PlayDelayedSoundOnEnable::on_enable() { start_routine(PlayAfterDelay()); }

engine::Routine PlayDelayedSoundOnEnable::PlayAfterDelay() {
    // Sums real frame durations from the enabling frame on, so a paused game does not hold it.
    double waited = engine::time::unscaled_delta_time();
    // With a wait of 0.05 and frames of 0.02 seconds the sum runs 0.02, 0.04, 0.06, so the sound
    // starts two frames later. A wait of 0 skips the loop and plays at once.
    while (waited < waitTime) {
        co_await engine::next_frame();
        waited += engine::time::unscaled_delta_time();
    }
    if (src) src->play();
}

void PlayButtonClickSound::start() {
    auto* button = get_component<engine::ui::Button>();
    if (!button) return;
    // The sound manager is looked up at the click, not here, so the button may start before the
    // manager exists, and a click without one is silent.
    button->on_click.add_listener([] {
        if (auto* sm = SoundManager::Instance()) sm->EffectsSounds(sm->buttonSound);
    });
}

namespace VantaTechnologyLibrary::Extensions {

void AudioClipExtensions::Play(const engine::AudioClipPtr& clip) { PlayClipAtPoint(clip, engine::vec3::zero, 1, 1, 0); }

void AudioClipExtensions::PlayClipAtPoint(const engine::AudioClipPtr& clip, const engine::Vec3& position) {
    PlayClipAtPoint(clip, position, 1, 1, 0);
}

void AudioClipExtensions::PlayClipAtPoint(const engine::AudioClipPtr& clip, const engine::Vec3& position, float volume) {
    PlayClipAtPoint(clip, position, volume, 1, 0);
}

// The other overloads end here, with volume 1, pitch 1 and pan 0 where the caller gives none. Each
// call makes its own object, so it needs no source from the caller.
void AudioClipExtensions::PlayClipAtPoint(const engine::AudioClipPtr& clip, const engine::Vec3& position, float volume,
                                          float pitch, float pan) {
    auto* go = engine::GameObject::create("One-shot audio");
    go->transform()->set_position(position);
    auto* source = go->add_component<engine::AudioSource>();
    source->set_clip(clip);
    source->set_volume(volume);
    source->set_pitch(pitch);
    source->set_pan_stereo(pan);
    source->play();
    // The delay lets the clip finish before its object goes: a 3 second clip at pitch 1 keeps it
    // for 3 seconds. An empty clip has no length to ask for, so the delay is 0.
    engine::destroy(go, clip ? clip->length() : 0.0);
}

}  // namespace VantaTechnologyLibrary::Extensions
