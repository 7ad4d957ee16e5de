/*
 * Runs an AudioSource inside a simulated game and checks whether it is playing, where its clip
 * clock stands and what the shared list of played sounds holds. Each test gets a Sim and an empty
 * asset folder, makes its source, usually with the fixture's helper, and moves time on by whole
 * frames. No samples are listened to. The played list, the master volume and the listener's pause
 * belong to the audio module rather than to a source, and the last test checks that a restart
 * resets them.
 */
#include <gtest/gtest.h>

#include "engine/core/Settings.hpp"
#include "engine/core/Template.hpp"
#include "engine/media/Audio.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/testing/Sim.hpp"

using engine::AudioSource;
using engine::testing::Sim;
namespace audio = engine::audio;

namespace {

struct AudioSourceTest : ::testing::Test {
    Sim sim;  // 60 frames a second
    engine::testing::TempDir assets;  // no clip manifest unless a test writes one
    // Runs once the Sim member exists. A test that calls sim.restart() sets the folder again
    // itself before it looks up a clip.
    void SetUp() override { engine::paths::set_assets(assets.path().string()); }

    // Play-on-awake goes off before the clip is set, so the played list stays empty until a test
    // asks for a sound. The default name matters: tests compare it with log lines and played
    // entries.
    AudioSource* source(const std::string& clip, double seconds, const std::string& name = "Speaker") {
        auto* s = sim.add<AudioSource>(name);
        s->set_play_on_awake(false);
        s->set_clip(audio::clip(clip, seconds));
        return s;
    }
};

}  // namespace

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOverPitchThenStops) {
    struct Case {
        double length;
        float pitch;
        int frames;  // frames until it has ended
    };
    // Frames are length / |pitch| x 60: 0.5 s at pitch 0.5 lasts 1 s, so 60 frames. A negative
    // pitch takes as long as the positive one.
    for (Case c : {Case{1.0, 1.0f, 60}, Case{1.0, 2.0f, 30}, Case{1.0, -2.0f, 30}, Case{0.5, 0.5f, 60}}) {
        SCOPED_TRACE(testing::Message() << c.length << " s at pitch " << c.pitch);
        auto* s = source("Jingle", c.length);
        s->set_pitch(c.pitch);
        s->play();
        EXPECT_TRUE(s->is_playing());
        // Stopping one frame short pins the end to an exact frame: still playing here, ended after
        // the next step.
        sim.frames(c.frames - 1);
        EXPECT_TRUE(s->is_playing());
        // The clock counts seconds of the clip, not elapsed time: at pitch 2, 29 of 30 frames give
        // 0.967, although only 0.483 s have passed.
        EXPECT_NEAR(s->time(), c.length * (c.frames - 1) / c.frames, 1e-6);
        sim.step();
        EXPECT_FALSE(s->is_playing());
        EXPECT_EQ(s->time(), 0.0);
    }
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingAndWrapsItsClock) {
    auto* s = source("Music", 2.0);
    s->set_loop(true);
    s->play();
    sim.run_for(5.5);
    EXPECT_TRUE(s->is_playing());
    // 5.5 s less two whole rounds of 2 s leaves 1.5.
    EXPECT_NEAR(s->time(), 1.5, 1e-6);
    // Only the start is a play; wrapping round is not.
    EXPECT_EQ(audio::played_clips(), std::vector<std::string>{"Music"});
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEachLastsItsOwnLength) {
    auto* s = source("Music", 10.0);
    auto click = audio::clip("Click", 0.5);
    auto boom = audio::clip("Boom", 1.0);
    s->play();
    s->play_one_shot(click);
    // Six frames put the second click 0.1 s behind the first. The clicks therefore end at frames
    // 30 and 36, and the boom, 60 frames long, at frame 66.
    sim.frames(6);
    s->play_one_shot(click, 0.5f);
    s->play_one_shot(boom);
    EXPECT_EQ(s->one_shots_playing(), 3u);
    sim.frames(24);  // the first click ends
    EXPECT_EQ(s->one_shots_playing(), 2u);
    sim.frames(6);  // the second click ends
    EXPECT_EQ(s->one_shots_playing(), 1u);
    sim.frames(30);
    EXPECT_EQ(s->one_shots_playing(), 0u);
    EXPECT_TRUE(s->is_playing());  // the clip itself was never touched
    EXPECT_NEAR(s->time(), 1.1, 1e-6);

    // Entries stand in the order the sounds began: Music, Click, Click, Boom. Index 2 is thus the
    // second click, with its own volume and start time.
    const auto& p = audio::played();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_FALSE(p[0].one_shot);
    EXPECT_TRUE(p[1].one_shot);
    EXPECT_EQ(p[2].clip, "Click");
    EXPECT_FLOAT_EQ(p[2].volume, 0.5f);
    EXPECT_EQ(p[2].object, "Speaker");
    EXPECT_TRUE(p[2].source == s);
    EXPECT_NEAR(p[2].time, 0.1, 1e-6);
}

TEST_F(AudioSourceTest, PauseHoldsTheClockAndPlayOrUnpauseGoOnFromThere) {
    auto* s = source("Music", 2.0);
    s->play();
    s->play_one_shot(audio::clip("Click", 1.0));
    // Clip and one-shot both reach 0.5 s here, so the pause has to hold two clocks.
    sim.run_for(0.5);
    s->pause();
    EXPECT_FALSE(s->is_playing());
    sim.run_for(5);
    EXPECT_NEAR(s->time(), 0.5, 1e-6);
    s->unpause();
    sim.run_for(0.5);
    EXPECT_EQ(s->one_shots_playing(), 0u);  // the one-shot was held too: 0.5 + 0.5 s
    s->pause();
    s->play();  // resumes, does not restart
    EXPECT_TRUE(s->is_playing());
    sim.run_for(0.5);
    EXPECT_NEAR(s->time(), 1.5, 1e-6);
    // Neither unpause() nor the play() that resumes adds an entry; only fresh starts are listed.
    EXPECT_EQ(audio::played_clips(), (std::vector<std::string>{"Music", "Click"}));
    sim.run_for(0.5);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEndsEverything) {
    auto* s = source("Music", 2.0);
    s->play();
    sim.run_for(1);
    // On a source that is running, not paused, play() begins again from 0 and counts as a second
    // play.
    s->play();
    EXPECT_EQ(s->time(), 0.0);
    s->play_one_shot(audio::clip("Click", 1.0));
    s->stop();
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(s->one_shots_playing(), 0u);
    EXPECT_EQ(audio::played_clips(), (std::vector<std::string>{"Music", "Music", "Click"}));
}

TEST_F(AudioSourceTest, AudioRunsOnRealTimeWhileTheGameIsPaused) {
    // With a time scale of 0 the game clock stands still while frames still advance real time.
    engine::time::set_time_scale(0);
    auto* s = source("Voice", 1.0);
    s->play_delayed(0.3);
    // A source waiting out its delay already reports that it is playing, though nothing is listed
    // as played until the delay ends.
    EXPECT_TRUE(s->is_playing());
    sim.frames(17);
    EXPECT_TRUE(audio::played().empty());
    sim.step();  // 18 frames = 0.3 s of real time
    ASSERT_EQ(audio::played_clips(), std::vector<std::string>{"Voice"});
    EXPECT_NEAR(audio::played()[0].unscaled_time, 0.3, 1e-6);
    EXPECT_EQ(audio::played()[0].time, 0.0);
    // 59 frames and one more make the clip's full 1 s, counted from the delayed start and not from
    // the call.
    sim.frames(59);
    EXPECT_TRUE(s->is_playing());
    sim.step();
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, PausingTheListenerHoldsEverySourceAndDelayedStarts) {
    auto* music = source("Music", 2.0, "A");
    auto* voice = source("Voice", 1.0, "B");
    music->play();
    voice->play_delayed(0.5);
    sim.run_for(0.25);
    audio::set_listener_paused(true);
    // These 3 s count for neither source: the voice has waited 0.25 s of its 0.5 s and needs
    // another 0.25 s after the pause.
    sim.run_for(3);
    EXPECT_NEAR(music->time(), 0.25, 1e-6);
    EXPECT_EQ(audio::played().size(), 1u);
    audio::set_listener_paused(false);
    sim.run_for(0.25);
    EXPECT_EQ(audio::played_clips(), (std::vector<std::string>{"Music", "Voice"}));
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    auto* s = source("Music", 2.0);
    s->play();
    s->set_enabled(false);
    EXPECT_FALSE(s->is_playing());
    s->play();
    s->play_one_shot(audio::clip("Click", 1.0));
    EXPECT_TRUE(sim.logged("audio: play on a disabled audio source (Speaker)"));
    EXPECT_TRUE(sim.logged("audio: play_one_shot on a disabled audio source (Speaker)"));
    EXPECT_EQ(audio::played().size(), 1u);

    // The reverse case: the component is enabled but its object is inactive, and a delayed play is
    // refused as well.
    s->game_object()->set_active(false);
    s->set_enabled(true);
    s->play_delayed(1);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceIsEnabled) {
    // Built without the helper, which would turn play-on-awake off. Being enabled with no clip
    // records nothing.
    auto* s = sim.object("Radio")->add_component<AudioSource>();  // play_on_awake by default, no clip yet
    EXPECT_TRUE(audio::played().empty());
    s->set_clip(audio::clip("Music", 2.0));
    // Switching the object off and on starts the clip just as switching the component does below,
    // hence two entries.
    s->game_object()->set_active(false);
    s->game_object()->set_active(true);
    EXPECT_TRUE(s->is_playing());
    s->set_enabled(false);
    s->set_enabled(true);
    EXPECT_EQ(audio::played_clips(), (std::vector<std::string>{"Music", "Music"}));
}

TEST_F(AudioSourceTest, SettingsAreKeptInRangeAndCopiedWithoutThePlayback) {
    auto* s = source("Music", 2.0);
    s->set_volume(1.5f);
    s->set_pan_stereo(-3.0f);
    s->set_spatial_blend(-1.0f);
    EXPECT_EQ(s->volume(), 1.0f);
    EXPECT_EQ(s->pan_stereo(), -1.0f);
    EXPECT_EQ(s->spatial_blend(), 0.0f);
    audio::set_master_volume(2.0f);
    EXPECT_EQ(audio::master_volume(), 1.0f);
    audio::set_master_volume(-0.5f);
    EXPECT_EQ(audio::master_volume(), 0.0f);

    s->set_loop(true);
    s->play();
    sim.run_for(1);
    // The helper turned play-on-awake off, so the copy could be playing only if the original's
    // playback had been carried over.
    auto* copy = engine::instantiate(s->game_object())->get_component<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), s->clip());
    EXPECT_TRUE(copy->loop());
    EXPECT_FALSE(copy->is_playing());
}

TEST_F(AudioSourceTest, TheAudioLogSettingWritesALinePerSound) {
    auto* s = source("Music", 2.0);
    s->set_volume(0.8f);
    s->play();
    EXPECT_TRUE(sim.logs().empty());
    engine::settings::set("audio.log", "on");
    s->set_mute(true);
    s->play_one_shot(audio::clip("Click"), 0.5f);
    // The volume is 0.8 x 0.5 = 0.40. Mute is written beside it and does not turn the number into
    // 0.
    EXPECT_TRUE(sim.logged("[audio] one-shot Click on Speaker (volume 0.40, muted)"));
}

TEST_F(AudioSourceTest, EverythingStartsAfreshWithANewRuntime) {
    auto* s = source("Music", 2.0);
    s->play();
    audio::set_master_volume(0.2f);
    audio::set_listener_paused(true);
    // The source belongs to the old runtime, so its pointer is not used after this.
    sim.restart();
    engine::paths::set_assets(assets.path().string());
    EXPECT_TRUE(audio::played().empty());
    EXPECT_EQ(audio::master_volume(), 1.0f);
    EXPECT_FALSE(audio::listener_paused());
    EXPECT_EQ(audio::clip("Music")->length(), 1.0);  // the default length again
}
