/*
 * Renders JSON sound descriptions to samples and checks the result at three levels: whole files
 * against the stored assets, refusals against their reasons, and single notes against their place
 * in time. In each case synthesize fills a clip and returns true, or returns false and puts the
 * reason in a string.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/media/Synth.hpp"
#include "engine/media/Wav.hpp"
#include "engine/storage/Files.hpp"

namespace audio = engine::audio;
using engine::Json;

// Every sound file of the asset folder is what its description renders to, so the descriptions are
// the source of the game's sounds and the files can be made again at any time.
TEST(Synth, TheGameSoundsAreTheirDescriptionsRendered) {
    // The environment variable has to be set before the run, because a std::string cannot be built
    // from a null pointer.
    const std::string folder = std::string(std::getenv("ROBOCITY_ASSETS")) + "/audio/";
    auto text = engine::read_file(folder + "sounds.json");
    ASSERT_TRUE(text);
    Json sounds = Json::parse(*text);
    auto listed = Json::parse(*engine::read_file(folder + "clips.json"));
    int rendered = 0;
    for (auto it = sounds.begin(); it != sounds.end(); ++it) {
        // Keys that start with an underscore are not sounds and have no .wav file to compare.
        if (it.key()[0] == '_') continue;
        SCOPED_TRACE(it.key());
        audio::ClipData clip;
        std::string why;
        ASSERT_TRUE(audio::synthesize(it.value(), clip, &why)) << why;
        auto file = engine::read_file(folder + it.key() + ".wav");
        ASSERT_TRUE(file);
        // The comparison is byte for byte, so any change to the synthesizer's output means
        // rendering the files again.
        EXPECT_TRUE(*file == audio::encode_wav(clip.samples, 1, clip.rate));
        // A sound that clips.json does not list reads as 0 seconds and fails here.
        EXPECT_NEAR(listed.value(it.key(), 0.0), clip.seconds(), 1e-3);  // the clip list agrees
        ++rendered;
    }
    // Without this floor an empty sounds.json would pass, since the loop would check nothing.
    EXPECT_GE(rendered, 19);
}

TEST(Synth, ADescriptionThatDoesNotFitIsRefusedWithItsReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"layers": [{}]})", "seconds"},
        {R"({"seconds": 1})", "layers"},
        {R"({"seconds": 1, "layers": [{"wave": "pulse"}]})", "pulse"},
        {R"({"seconds": 1, "layers": [{"freq": [1]}]})", "freq"},
        {R"({"seconds": 1, "layers": [{"notes": "C4"}]})", "bpm"},
        {R"({"bpm": 120, "beats": 4, "layers": [{"notes": "C4 H9"}]})", "H9"},
        {R"({"seconds": 1, "layers": [{"env": [0, 1]}]})", "env"},
        {R"({"seconds": 1, "rate": 100, "layers": [{}]})", "rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        audio::ClipData clip;
        std::string why;
        EXPECT_FALSE(audio::synthesize(Json::parse(c.json), clip, &why));
        // The reason has to name the offending key or value, such as the unknown note H9.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(Synth, NotesSoundWhereTheBeatsPutThemAndRestsAreSilent) {
    audio::ClipData clip;
    std::string why;
    ASSERT_TRUE(audio::synthesize(
        Json::parse(R"({"bpm": 60, "beats": 3, "rate": 8000, "layers": [{"wave": "square", "notes": "A4 R A5",
                        "legato": 0.5, "env": [0, 0, 1, 0]}]})"),
        clip, &why))
        << why;
    // Three beats at 60 bpm last 3 s, which at 8000 samples a second makes 24000.
    ASSERT_EQ(clip.samples.size(), 24000u);
    // Returns the highest absolute sample between two times in seconds; 0.45 s, for example, ends
    // before sample 3600.
    auto loud = [&](double from, double to) {
        float m = 0;
        for (auto i = static_cast<std::size_t>(from * 8000); i < static_cast<std::size_t>(to * 8000); ++i)
            m = std::max(m, std::abs(clip.samples[i]));
        return m;
    };
    EXPECT_NEAR(loud(0.0, 0.45), 0.8f, 1e-4);   // the default peak
    // With a legato of 0.5 the first note fills half of its 1 s beat. The second beat is the rest,
    // so silence lasts until the A5 at 2 s.
    EXPECT_EQ(loud(0.55, 1.95), 0.0f);          // after half a beat, and the rest
    EXPECT_NEAR(loud(2.0, 2.45), 0.8f, 1e-4);
}
