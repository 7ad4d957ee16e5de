#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/FieldJson.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/media/Audio.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/testing/Sim.hpp"

using engine::AudioClipPtr;
using engine::AudioSource;
using engine::testing::Sim;
namespace audio = engine::audio;

namespace {

struct AudioClipTest : ::testing::Test {
    Sim sim;
    engine::testing::TempDir assets;
    void SetUp() override { engine::paths::set_assets(assets.path().string()); }
    void manifest(const std::string& text) {
        std::filesystem::create_directories(assets.path() / "audio");
        std::ofstream(assets.path() / "audio/clips.json") << text;
    }
};

}  // namespace

TEST_F(AudioClipTest, ClipsAreSharedByNameWithLengthsFromTheManifest) {
    manifest(R"({"Siren": 2.5, "Click": 0.1, "Broken": "long", "Negative": -1})");
    engine::settings::set("audio.default_clip_seconds", "4");
    AudioClipPtr siren = audio::clip("Siren");
    EXPECT_EQ(siren, audio::clip("Siren"));
    EXPECT_EQ(siren->name(), "Siren");
    EXPECT_EQ(siren->length(), 2.5);
    EXPECT_EQ(audio::clip("Click")->length(), 0.1);
    EXPECT_EQ(audio::clip("Unlisted")->length(), 4.0);
    EXPECT_EQ(audio::clip("Broken")->length(), 4.0);
    EXPECT_TRUE(sim.logged(engine::paths::asset("audio/clips.json") + ": clip \"Broken\" needs a length in seconds"));
    EXPECT_TRUE(sim.logged(engine::paths::asset("audio/clips.json") + ": clip \"Negative\" needs a length in seconds"));
    EXPECT_EQ(audio::clip(""), nullptr);
    // Setting a length changes the one shared clip.
    audio::clip("Siren", 3.0);
    EXPECT_EQ(siren->length(), 3.0);
}

TEST_F(AudioClipTest, AManifestThatIsNotAnObjectIsReportedAndClipsGetTheDefault) {
    manifest("[1, 2");
    EXPECT_EQ(audio::clip("Siren")->length(), 1.0);
    EXPECT_TRUE(sim.logged(engine::paths::asset("audio/clips.json") +
                           ": not a JSON object of clip lengths; clips get the default length"));
}

TEST_F(AudioClipTest, SceneDocumentsNameClipsAndSourcesPlayThemOnAwake) {
    manifest(R"({"Theme": 30})");
    std::filesystem::create_directories(assets.path() / "scenes");
    std::ofstream(assets.path() / "scenes/Menu.json") << R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource",
            "fields": {"clip": {"clip": "Theme"}, "volume": 0.5, "loop": true}}]},
        {"name": "Effects", "components": [{"type": "AudioSource",
            "fields": {"clip": "Click", "playOnAwake": false, "panStereo": -0.5}}]},
        {"name": "Silent", "components": [{"type": "AudioSource", "fields": {"clip": null}}]}
    ]})";
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("Menu", &error)) << error;
    auto sources = engine::find_objects_of_type<AudioSource>();
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0]->clip()->length(), 30.0);
    EXPECT_TRUE(sources[0]->loop());
    EXPECT_TRUE(sources[0]->is_playing());
    EXPECT_EQ(sources[1]->clip(), audio::clip("Click"));
    EXPECT_EQ(sources[1]->pan_stereo(), -0.5f);
    EXPECT_FALSE(sources[1]->is_playing());
    EXPECT_EQ(sources[2]->clip(), nullptr);
    ASSERT_EQ(audio::played().size(), 1u);
    EXPECT_EQ(audio::played()[0].object, "Music");
    EXPECT_FLOAT_EQ(audio::played()[0].volume, 0.5f);

    auto fields = engine::list_fields(*sources[0]);
    EXPECT_EQ(engine::write_field(fields[0].ref), (engine::Json{{"clip", "Theme"}}));
}

TEST_F(AudioClipTest, AClipFieldThatNamesNoClipIsRejected) {
    AudioClipPtr clip;
    auto ref = engine::field_ref(clip);
    for (const char* bad : {"3", R"({"name": "Theme"})", R"({"clip": 3})", R"({"clip": "A", "x": 1})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(engine::read_field(ref, engine::Json::parse(bad)), "expected a clip name or {\"clip\": name}");
        EXPECT_EQ(clip, nullptr);
    }
}
