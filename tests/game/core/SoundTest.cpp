/*
 * Checks which sounds play, when they start and from which position, using named clips of known
 * length in a simulated engine. The two builders below supply a sound manager with separate
 * gameplay, menu and effect sources. Music is exclusive, so starting one theme has to silence the
 * others, while button clicks are one-shots that may overlap. Two clocks matter: the delayed sound
 * counts real time and the one-shot object counts game time.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/media/Audio.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/SoundManager.hpp"

using engine::testing::Sim;
using engine::AudioSource;

namespace {

AudioSource* source(Sim& sim, const std::string& name, const std::string& clip, double seconds) {
    auto* s = sim.object(name)->add_component<AudioSource>();
    // Without this a source could start by itself, and the tests couldn't tell who started it.
    s->set_play_on_awake(false);
    s->set_clip(engine::audio::clip(clip, seconds));
    return s;
}

SoundManager* sound_manager(Sim& sim) {
    auto* sm = sim.add<SoundManager>("SoundManager");
    sm->gpAudioSource = source(sim, "gp", "gameplay", 60);
    sm->mmAudioSource = source(sim, "mm", "menu", 60);
    sm->effects = source(sim, "fx", "", 1);
    sm->buttonSound = engine::audio::clip("click", 0.2);
    return sm;
}

}  // namespace

TEST(SoundManager, GameplayMusicReplacesMenuMusicFromTheStart) {
    Sim sim;
    auto* sm = sound_manager(sim);
    sm->PlayMMSound();
    sim.run_for(1.0);
    sm->gpAudioSource->play();
    // The source is stopped 20 seconds in, so a PlayGPSound that merely carried on from there
    // would not show time 0.
    sm->gpAudioSource->set_time(20);
    sm->gpAudioSource->stop();
    sm->PlayGPSound();
    EXPECT_FALSE(sm->mmAudioSource->is_playing());
    EXPECT_TRUE(sm->gpAudioSource->is_playing());
    EXPECT_DOUBLE_EQ(sm->gpAudioSource->time(), 0);
}

TEST(SoundManager, TwoQuickClicksOverlap) {
    Sim sim;
    auto* sm = sound_manager(sim);
    auto* button = sim.object("Button")->add_component<engine::ui::Button>();
    button->game_object()->add_component<PlayButtonClickSound>();
    sim.step();
    button->click();
    // One step later the first 0.2 second click is still sounding; restarting a single shared
    // sound would leave one playing, not two.
    sim.step();
    button->click();
    EXPECT_EQ(sm->effects->one_shots_playing(), 2u);
    EXPECT_EQ(engine::audio::played_clips(), (std::vector<std::string>{"click", "click"}));
}

TEST(SoundManager, AClickWithoutTheServiceIsSilent) {
    Sim sim;
    auto* button = sim.object("Button")->add_component<engine::ui::Button>();
    button->game_object()->add_component<PlayButtonClickSound>();
    sim.step();
    button->click();
    EXPECT_TRUE(engine::audio::played().empty());
}

TEST(PlayDelayedSound, PlaysAfterItsWaitOnRealTimeWhileTheGameIsPaused) {
    Sim sim;
    engine::time::set_time_scale(0);
    auto* s = source(sim, "Speaker", "ping", 1);
    // The object is off while the component is added, so the wait begins only at the activation
    // below, after waitTime is set.
    s->game_object()->set_active(false);
    auto* d = s->game_object()->add_component<PlayDelayedSoundOnEnable>();
    d->waitTime = 0.3f;
    sim.step();
    s->game_object()->set_active(true);
    sim.run_for(0.25);
    EXPECT_FALSE(s->is_playing());
    sim.run_for(0.1);
    EXPECT_TRUE(s->is_playing());
}

TEST(AudioClipExtensionsTest, AOneShotObjectLivesForTheClipsLengthOfGameTime) {
    Sim sim;
    VantaTechnologyLibrary::Extensions::AudioClipExtensions::PlayClipAtPoint(engine::audio::clip("boom", 2.0),
                                                                             engine::Vec3(1, 2, 3));
    engine::Ref<engine::GameObject> shot = engine::GameObject::find("One-shot audio");
    ASSERT_TRUE(shot);
    EXPECT_FLOAT_EQ(shot->transform()->position().y, 2);
    // The two checks bracket the clip's length of 2 seconds, at 1.95 and 2.05.
    sim.run_for(1.95);
    EXPECT_TRUE(shot);
    sim.run_for(0.1);
    EXPECT_FALSE(shot);
}

// One theme at a time: the menu background that plays from the start gives way to a scene's music,
// and resuming after a pause resumes only what was playing.
TEST(SoundManager, AScenesMusicReplacesTheBackgroundMusicAndResumeResumesOnlyWhatPlayed) {
    Sim sim;
    auto* global = sim.add<GlobalSoundManager>("GlobalSoundManager");
    global->audioSource = source(sim, "bg", "", 1);
    global->effectAudioSource = source(sim, "bgfx", "", 1);
    global->bgSound = engine::audio::clip("background", 60);
    auto* sm = sound_manager(sim);
    sim.step();
    ASSERT_TRUE(global->audioSource->is_playing());

    auto playing = [&] {
        std::vector<std::string> names;
        // The names come out in this fixed order, so two themes at once would show as a longer
        // list.
        for (auto* s : {global->audioSource.get(), sm->mmAudioSource.get(), sm->gpAudioSource.get()})
            if (s->is_playing()) names.push_back(s->game_object()->name());
        return names;
    };
    sm->PlayMMSound();
    EXPECT_EQ(playing(), std::vector<std::string>{"mm"});
    sm->PlayGPSound();
    EXPECT_EQ(playing(), std::vector<std::string>{"gp"});
    sim.run_for(1.0);
    sm->PauseAll();
    EXPECT_TRUE(playing().empty());
    sim.run_for(1.0);
    sm->ResumeAll();
    EXPECT_EQ(playing(), std::vector<std::string>{"gp"});
    // One second was played before the pause and one passed during it; a source that kept running
    // would be near 2.
    EXPECT_NEAR(sm->gpAudioSource->time(), 1.0, 0.02);  // goes on where it was
    EXPECT_FALSE(sm->effects->is_playing());
    // Resuming without a pause starts nothing.
    sm->ResumeAll();
    EXPECT_EQ(playing(), std::vector<std::string>{"gp"});
}
