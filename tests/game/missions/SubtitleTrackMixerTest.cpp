/*
 * Checks how subtitle clips turn into text and transparency, first by calling the mixer's frame
 * function with hand-made weights, then through a timeline whose clips produce the weights as it
 * plays.
 */
#include <gtest/gtest.h>

#include "engine/anim/PlayableDirector.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/missions/SubtitleTrackMixer.hpp"
#include "tests/game/missions/CutsceneFixture.hpp"

using cutscenetest::CutsceneScene;

TEST(SubtitleTrackMixer, TheLastInputWithAWeightShowsWithThatWeightAsItsAlpha) {
    struct Case {
        std::vector<float> weights;
        std::string text;
        float alpha;
    };
    // Inputs are neither blended nor ranked by size: with 1, 0 and 0.25 the third shows at 0.25,
    // although the first weighs more. A weight of -1 counts as none.
    const std::vector<SubtitleBehaviour> inputs{{"first"}, {"second"}, {"third"}};
    for (const Case& c :
         {Case{{0, 0, 0}, "", 0}, Case{{1, 0, 0}, "first", 1}, Case{{0.3f, 0.6f, 0}, "second", 0.6f},
          Case{{1, 0, 0.25f}, "third", 0.25f}, Case{{0, -1, 0}, "", 0}}) {
        engine::testing::Sim sim;
        auto* text = sim.add<engine::ui::Text>("Subtitle");
        // Old text must be cleared when no input has a weight, so the label does not start out
        // empty.
        text->set_text("left over");
        SubtitleTrackMixer::ProcessFrame(inputs, c.weights, *text);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_FLOAT_EQ(text->color().a, c.alpha);
        EXPECT_FLOAT_EQ(text->color().r, 1);
    }
}

TEST(SubtitleTrackMixer, AClipBlendingInFadesTheTextUpAndTheGapBetweenClipsIsEmptyAndTransparent) {
    CutsceneScene s;
    auto* timeline = s.sim.object("Intro");
    timeline->set_active(false);
    auto* director = timeline->add_component<engine::PlayableDirector>();
    timeline->add_component<SubtitleTrackMixer>();
    auto* text = s.sim.add<engine::ui::Text>("Subtitle");
    auto& track = director->add_subtitle_track("Subtitles", text->game_object());
    // Shown from 1 to 3 with a blend of half a second, so full weight is reached at 1.5.
    track.add_clip(1, 3, "They came from the sky", 0.5);
    track.add_clip(4, 6, "Only one robot stood up");
    timeline->set_active(true);

    s.sim.run_for(0.5);
    EXPECT_EQ(text->text(), "");
    EXPECT_FLOAT_EQ(text->color().a, 0);
    // Through the blend the alpha follows the clip's weight from 0 to 1.
    float last = 0;
    while (director->time() < 1.5) {
        s.sim.step();
        const double t = director->time();
        // The clip has no weight yet at its very start, and the text is still empty there.
        if (t <= 1) continue;
        EXPECT_EQ(text->text(), "They came from the sky");
        // At 1.25, for example, half the blend has passed and the alpha is 0.5.
        EXPECT_NEAR(text->color().a, std::min(1.0, (t - 1) / 0.5), 1e-4) << t;
        EXPECT_GE(text->color().a, last);
        last = text->color().a;
    }
    s.sim.run_for(0.5);
    EXPECT_FLOAT_EQ(text->color().a, 1);

    // The clock goes from about 2 to about 3.5 here, and the last run takes it to about 4.5,
    // inside the second clip.
    s.sim.run_for(1.5);  // between the clips
    ASSERT_GT(director->time(), 3);
    ASSERT_LT(director->time(), 4);
    EXPECT_EQ(text->text(), "");
    EXPECT_FLOAT_EQ(text->color().a, 0);

    s.sim.run_for(1);
    EXPECT_EQ(text->text(), "Only one robot stood up");
    EXPECT_FLOAT_EQ(text->color().a, 1);
}
