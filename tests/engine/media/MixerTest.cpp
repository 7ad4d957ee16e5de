#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/Audio.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Mixer.hpp"
#include "engine/media/Wav.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/testing/Sim.hpp"

using engine::AudioSource;
using engine::Vec3;
using engine::testing::Sim;
namespace audio = engine::audio;

namespace {

// Mono samples at the mixer's rate: a constant level, or a slow ramp whose value says where it is.
audio::ClipDataPtr level_clip(float level, double seconds, int rate = 48000) {
    auto d = std::make_shared<audio::ClipData>();
    d->rate = rate;
    d->samples.assign(static_cast<std::size_t>(seconds * rate), level);
    return d;
}

audio::ClipDataPtr ramp_clip(double seconds, int rate = 48000) {
    auto d = std::make_shared<audio::ClipData>();
    d->rate = rate;
    std::size_t n = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < n; ++i) d->samples.push_back(static_cast<float>(i) / static_cast<float>(n));
    return d;
}

// Mean of |sample| of one channel (0 left, 1 right) over [from, to) seconds of a recording.
float level(const audio::Recording& r, double from, double to, int channel) {
    const auto& s = r.samples();
    std::size_t a = static_cast<std::size_t>(from * r.rate()), b = static_cast<std::size_t>(to * r.rate());
    b = std::min(b, s.size() / 2);
    if (b <= a) return 0;
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += std::fabs(s[i * 2 + static_cast<std::size_t>(channel)]);
    return static_cast<float>(sum / static_cast<double>(b - a));
}

// Plays a one-shot on its source from update() in the first frame at or after the time.
struct OneShotAt : engine::Behaviour {
    AudioSource* source = nullptr;
    engine::AudioClipPtr clip;
    double at = 0;
    float scale = 1;
    double played_at = -1;
    void update() override {
        if (played_at < 0 && engine::time::unscaled_time() >= at - 1e-9) {
            played_at = engine::time::unscaled_time();
            source->play_one_shot(clip, scale);
        }
    }
};

struct MixerTest : ::testing::Test {
    Sim sim;  // 60 frames a second
    engine::testing::TempDir assets;
    void SetUp() override { engine::paths::set_assets(assets.path().string()); }

    AudioSource* source(const std::string& name, audio::ClipDataPtr data, const Vec3& at = {}) {
        auto* s = sim.add<AudioSource>(name);
        s->set_play_on_awake(false);
        s->transform()->set_position(at);
        auto clip = audio::clip(name);
        clip->set_data(std::move(data));
        s->set_clip(clip);
        return s;
    }
    int logged_about(const std::string& text) const {
        int n = 0;
        for (const auto& line : sim.logs()) n += line.text.find(text) != std::string::npos;
        return n;
    }
    // Runs frames until the game clock reaches the time (the frame that starts at or after it is next).
    void run_to(double seconds) {
        while (engine::time::unscaled_time() < seconds - 1e-9) sim.step();
    }
};

}  // namespace

TEST_F(MixerTest, AOneShotStartedAtOneSecondIsHeardFromThenAtItsVolume) {
    audio::Recording rec;
    auto* s = source("Speaker", level_clip(0.0f, 0.1));
    s->set_volume(0.8f);
    auto clip = audio::clip("Bang");
    clip->set_data(level_clip(1.0f, 0.5));
    auto* player = sim.add<OneShotAt>("Player");
    player->source = s;
    player->clip = clip;
    player->at = 1.0;
    player->scale = 0.5f;
    run_to(2.0);
    const double started = player->played_at;
    ASSERT_NEAR(started, 1.0, 1e-6);
    const auto& x = rec.samples();
    const std::size_t at = static_cast<std::size_t>(std::lround(started * rec.rate()));
    ASSERT_GE(x.size(), (at + rec.rate()) * 2);
    EXPECT_EQ(x[(at - 1) * 2], 0.0f);
    EXPECT_FLOAT_EQ(x[at * 2], 0.4f);       // 0.8 x 0.5, left
    EXPECT_FLOAT_EQ(x[at * 2 + 1], 0.4f);   // and right
    EXPECT_NEAR(level(rec, 0.0, 0.999, 0), 0.0f, 1e-6);
    EXPECT_NEAR(level(rec, 1.001, 1.499, 0), 0.4f, 1e-5);
    EXPECT_NEAR(level(rec, 1.501, 2.0, 1), 0.0f, 1e-6);  // it lasts its length
}

TEST_F(MixerTest, TheSameRunRecordsTheSameSamples) {
    std::vector<float> first;
    for (int run = 0; run < 2; ++run) {
        sim.restart();
        engine::paths::set_assets(assets.path().string());
        audio::Recording rec;
        auto* s = source("Tune", ramp_clip(0.3));
        s->set_loop(true);
        s->set_pitch(1.3f);
        s->play();
        sim.run_for(0.7);
        s->set_pan_stereo(-0.5f);
        sim.run_for(0.4);
        if (run == 0) first = rec.samples();
        else EXPECT_EQ(rec.samples(), first);
    }
    EXPECT_GT(first.size(), 48000u);
}

TEST_F(MixerTest, PausingTheListenerSilencesAndResumingGoesOnWhereItWas) {
    audio::Recording rec;
    auto* s = source("Tune", ramp_clip(4.0));
    s->play();
    run_to(1.0);
    audio::set_listener_paused(true);
    run_to(1.5);
    audio::set_listener_paused(false);
    run_to(2.0);
    EXPECT_GT(level(rec, 0.1, 1.0, 0), 0.0f);
    EXPECT_EQ(level(rec, 1.02, 1.49, 0), 0.0f);
    EXPECT_EQ(level(rec, 1.02, 1.49, 1), 0.0f);
    // After the pause the ramp goes on from the value it had reached, not from where time is.
    const auto& x = rec.samples();
    std::size_t before = 0, after = 0;
    for (std::size_t i = 48000 / 2; i < x.size() / 2; ++i) {
        if (x[i * 2] == 0.0f) {
            if (!before) before = i - 1;
        } else if (before && !after) {
            after = i;
        }
    }
    ASSERT_TRUE(before && after);
    EXPECT_NEAR(after - before, 0.5 * 48000, 48000 / 60 + 1);
    EXPECT_NEAR(x[after * 2] - x[before * 2], 1.0f / (4.0f * 48000), 1e-6);
    EXPECT_NEAR(x[after * 2], 1.0f / 4.0f, 0.01f);  // a quarter of the way through its 4 s
}

TEST_F(MixerTest, AFarSourceIsQuieterAndASourceIsLouderOnItsOwnSide) {
    auto* cam = sim.add<engine::Camera>("Main Camera");
    cam->game_object()->set_tag("MainCamera");
    cam->transform()->set_position({10, 0, 10});  // looking along +Z: +X is its right
    struct Case {
        Vec3 offset;
        float left, right;  // expected gains of a 3D source of volume 1 (logarithmic, min 1)
    };
    const Case cases[] = {
        {{0, 0, 0.5f}, 1, 1},        // within the minimum distance, ahead: full and centred
        {{2, 0, 0}, 0, 0.5f},        // 2 m to the right: half, heard on the right only
        {{-4, 0, 0}, 0.25f, 0},      // 4 m to the left
        {{0, 0, 8}, 0.125f, 0.125f}, // 8 m ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.z);
        audio::Recording rec;
        auto* s = source("Engine", level_clip(1.0f, 1.0), Vec3{10, 0, 10} + c.offset);
        s->set_spatial_blend(1);
        s->set_loop(true);
        s->play();
        sim.run_for(0.2);
        EXPECT_NEAR(level(rec, 0.05, 0.15, 0), c.left, 1e-4);
        EXPECT_NEAR(level(rec, 0.05, 0.15, 1), c.right, 1e-4);
        engine::destroy(s->game_object());
        sim.step();
    }
    // The same source as 2D is not attenuated.
    audio::Recording rec;
    auto* s = source("Music", level_clip(1.0f, 1.0), {10, 0, 100});
    s->play();
    sim.run_for(0.2);
    EXPECT_NEAR(level(rec, 0.05, 0.15, 0), 1.0f, 1e-4);
}

TEST(MixerGains, RollOffBetweenTheMinimumAndMaximumDistance) {
    struct Case {
        bool linear;
        float distance, expected;
    };
    for (Case c : {Case{false, 0.5f, 1}, Case{false, 5, 0.4f}, Case{false, 20, 0.1f}, Case{false, 50, 0.1f},
                   Case{true, 2, 1}, Case{true, 11, 0.5f}, Case{true, 20, 0}, Case{true, 30, 0}}) {
        audio::Spatial s;
        s.min_distance = 2;
        s.max_distance = 20;
        s.linear = c.linear;
        EXPECT_NEAR(audio::attenuation(s, c.distance), c.expected, 1e-6) << c.linear << " at " << c.distance;
    }
}

TEST_F(MixerTest, TheMasterVolumeScalesEverything) {
    for (float master : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(master);
        audio::set_master_volume(master);
        audio::Recording rec;
        auto* a = source("A", level_clip(0.5f, 1.0));
        auto* b = source("B", level_clip(0.25f, 1.0), {3, 0, 0});
        b->set_spatial_blend(1);
        a->play();
        b->play();
        sim.run_for(0.2);
        EXPECT_NEAR(level(rec, 0.05, 0.15, 0), master * 0.5f, 1e-4);
        EXPECT_NEAR(level(rec, 0.05, 0.15, 1), master * (0.5f + 0.25f / 3), 1e-4);
        engine::destroy(a->game_object());
        engine::destroy(b->game_object());
        sim.step();
    }
}

TEST_F(MixerTest, ABrokenClipFileIsReportedAndPlaysAsSilenceOfItsListedLength) {
    std::filesystem::create_directories(assets.path() / "audio");
    std::ofstream(assets.path() / "audio/clips.json") << R"({"Broken": 2.0, "Good": 9.0})";
    std::ofstream(assets.path() / "audio/Broken.wav") << "RIFF....WAVEjunk";
    std::ofstream(assets.path() / "audio/Good.wav", std::ios::binary)
        << audio::encode_wav(std::vector<float>(48000 / 2, 0.5f), 1, 48000);
    auto broken = audio::clip("Broken");
    auto good = audio::clip("Good");
    EXPECT_EQ(logged_about("clip \"Broken\" cannot be read"), 1);
    EXPECT_EQ(logged_about("Good"), 0);
    EXPECT_EQ(broken->data(), nullptr);
    EXPECT_DOUBLE_EQ(broken->length(), 2.0);
    ASSERT_NE(good->data(), nullptr);
    EXPECT_DOUBLE_EQ(good->length(), 0.5);  // the file's length, not the list's
    EXPECT_EQ(audio::clip("Broken"), broken);  // read once
    EXPECT_EQ(logged_about("\"Broken\""), 1);

    // With and without the broken clip playing beside it, the good one records the same.
    std::vector<float> alone;
    for (bool with_broken : {false, true}) {
        audio::Recording rec;
        auto* g = sim.add<AudioSource>("G");
        g->set_play_on_awake(false);
        g->set_clip(good);
        g->play();
        AudioSource* b = nullptr;
        if (with_broken) {
            b = sim.add<AudioSource>("B");
            b->set_play_on_awake(false);
            b->set_clip(broken);
            b->play();
        }
        sim.run_for(1.0);
        if (b) {
            EXPECT_TRUE(b->is_playing());  // silence for its 2 s
        }
        if (!with_broken) alone = rec.samples();
        else EXPECT_EQ(rec.samples(), alone);
        engine::destroy(g->game_object());
        if (b) engine::destroy(b->game_object());
        sim.step();
    }
}

TEST(MixerHandOver, WithoutANewStateTheLastOneGoesOnPlayingInPlace) {
    audio::Mixer m(1000);
    audio::MixState st;
    st.voices.push_back({1, ramp_clip(1.0, 1000), 0.0, 1, 1, 1, true, false});
    m.submit(st);
    std::vector<float> out(200);
    m.render(out.data(), 100);
    EXPECT_NEAR(out[99 * 2], 0.099f, 1e-5);
    m.render(out.data(), 100);  // no frame came: the same sound goes on
    EXPECT_NEAR(out[0], 0.100f, 1e-5);
    // The next frame's state of the same sound (the game's clock a little behind) does not move it.
    st.voices[0].position = 0.15;
    st.voices[0].left = 0.5f;
    m.submit(st);
    m.render(out.data(), 100);
    EXPECT_NEAR(out[0], 0.200f, 1e-5);
    EXPECT_NEAR(out[99 * 2], 0.299f * 0.5f, 2e-3);  // the gain ramps to the new one over the block
    // A new start of it (a new id) begins where the game has it.
    st.voices[0] = {2, ramp_clip(1.0, 1000), 0.5, 1, 1, 1, false, false};
    m.submit(st);
    m.render(out.data(), 100);
    EXPECT_NEAR(out[0], 0.5f, 1e-5);
}

TEST(Wav, ReadsTheCommonSampleFormatsAndRejectsWhatItCannotPlay) {
    auto header = [](int format, int channels, int bits, const std::string& data) {
        std::string s = audio::encode_wav({}, channels, 8000);
        s[20] = static_cast<char>(format);
        s[34] = static_cast<char>(bits);
        s.resize(40);
        std::uint32_t n = static_cast<std::uint32_t>(data.size());
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
        return s + data;
    };
    struct Case {
        std::string bytes;
        bool ok;
        float first;
    };
    const float half = 0.5f;
    std::string f32(reinterpret_cast<const char*>(&half), 4);
    const Case cases[] = {
        {audio::encode_wav({0.5f, -0.5f}, 1, 8000), true, 16384.0f / 32768},
        {header(1, 1, 8, std::string("\xC0\x40", 2)), true, 0.5f},
        {header(1, 1, 24, std::string("\x00\x00\x40", 3)), true, 0.5f},
        {header(3, 1, 32, f32), true, 0.5f},
        {header(1, 2, 16, std::string("\x00\x40\x00\xC0", 4)), true, 0.5f},
        {header(2, 1, 16, "ab"), false, 0},      // ADPCM
        {header(1, 3, 16, "abcdef"), false, 0},  // three channels
        {"RIFF\x04\x00\x00\x00WAVE", false, 0},  // no chunks
        {"OggS....", false, 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        audio::ClipData d;
        std::string why;
        ASSERT_EQ(audio::decode_wav(cases[i].bytes, d, &why), cases[i].ok) << why;
        if (cases[i].ok) EXPECT_NEAR(d.samples.at(0), cases[i].first, 1e-4);
        else EXPECT_FALSE(why.empty());
    }
}

// The samples between those of the clip are interpolated; round a loop the last leans on the first.
TEST(MixerHandOver, ResamplingAtAnyPitchFollowsTheClipAndItsLoop) {
    auto clip = std::make_shared<audio::ClipData>();
    clip->rate = 1000;
    for (int i = 0; i < 10; ++i) clip->samples.push_back(static_cast<float>(i) / 10);
    for (bool loop : {true, false}) {
        for (float pitch : {1.0f, 0.7f, 1.9f, 3.3f}) {
            SCOPED_TRACE(testing::Message() << "pitch " << pitch << (loop ? " looping" : ""));
            audio::Mixer m(1000);
            audio::MixState st;
            st.voices.push_back({1, clip, 0.0, pitch, 1, 1, loop, false});
            m.submit(st);
            std::vector<float> out(2 * 40);
            m.render(out.data(), 40);
            for (int k = 0; k < 40; ++k) {
                double pos = k * static_cast<double>(pitch);
                float expected = 0;
                if (loop || pos < 10) {
                    pos = std::fmod(pos, 10.0);
                    int a = static_cast<int>(pos);
                    int b = a + 1 < 10 ? a + 1 : (loop ? 0 : a);
                    double t = pos - a;
                    expected = static_cast<float>(clip->samples[a] + (clip->samples[b] - clip->samples[a]) * t);
                }
                ASSERT_NEAR(out[k * 2], expected, 1e-4) << "frame " << k;
            }
        }
    }
}
