/*
 * Lays out strings in rectangles with the real fonts and checks the glyphs, line counts and sizes
 * that come back. The tests take the Fonts fixture, whose set-up stops them if the font is not
 * loaded, and pass its result object to layout_text again and again. Each call's expectations must
 * be read before the next call fills that object anew, so values needed later, such as the chosen
 * size or the regular width, are copied out first.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/TextLayout.hpp"

using engine::testing::Sim;
using namespace uitest;

namespace {

// Everything else keeps its default; the tests below rely on wrapping and truncating being on
// unless they switch them off.
ui::TextStyle style(int size, ui::TextAnchor align = ui::TextAnchor::UpperLeft) {
    ui::TextStyle st;
    st.font_size = size;
    st.alignment = align;
    return st;
}

// Only the four corners matter for a layout rectangle, so the rest of the quad is zero.
ui::Quad rect(float x0, float y0, float x1, float y1) {
    return ui::Quad{x0, y0, x1, y1, 0, 0, 0, 0};
}

// The box around every glyph laid out.
ui::Quad ink(const ui::TextLayoutResult& r) {
    // Starts inside out, so the first glyph replaces every side. Without glyphs it stays that way,
    // with x0 far above x1.
    ui::Quad b{1e9f, 1e9f, -1e9f, -1e9f, 0, 0, 0, 0};
    for (const auto& g : r.glyphs) {
        b.x0 = std::min(b.x0, g.quad.x0);
        b.y0 = std::min(b.y0, g.quad.y0);
        b.x1 = std::max(b.x1, g.quad.x1);
        b.y1 = std::max(b.y1, g.quad.y1);
    }
    return b;
}


}  // namespace

TEST_F(Fonts, EveryCharacterOfTheGamesTextsHasAGlyph) {
    // Digits, punctuation and the accented letters the texts and names may hold.
    const char* text = "0123456789 .,;:!?'\"()[]-+*/%&@#$€£ àáâäãåæçèéêëìíîïñòóôöõøœùúûüýÿß ÀÉÎÕÜÇÑ ’“”…";
    // Wide enough to keep the text on one line, so no glyph is lost to truncation.
    ui::layout_text(fonts, text, style(24), rect(0, 0, 5000, 100), out);
    std::size_t visible = 0;
    // The same characters without the spaces, which make no glyph. A char32_t string holds one
    // element per character, while the length of the UTF-8 text would count the accented letters
    // twice or more.
    for (char32_t c : std::u32string(U"0123456789.,;:!?'\"()[]-+*/%&@#$€£àáâäãåæçèéêëìíîïñòóôöõøœùúûüýÿßÀÉÎÕÜÇÑ’“”…"))
        visible += c != U' ';
    EXPECT_EQ(out.glyphs.size(), visible);
    for (const auto& g : out.glyphs) {
        EXPECT_GT(g.quad.x1 - g.quad.x0, 0);
    }
    // Broken UTF-8 shows a replacement mark and the rest of the text.
    ui::layout_text(fonts, std::string("A\xC3") + "B\xFF", style(24), rect(0, 0, 500, 100), out);
    // A, a mark for the cut-off sequence, B and a mark for the stray byte. The text is joined from
    // two literals because B is a hex digit and would otherwise be read as part of the \xC3
    // escape.
    EXPECT_EQ(out.glyphs.size(), 4u);
}

TEST_F(Fonts, WrapsAtTheWidthTruncatesBelowTheRectangleAndAligns) {
    const std::string sentence =
        "Robocity shows adverts and sends anonymous play statistics. Do you agree to personalised adverts?";
    ui::layout_text(fonts, sentence, style(28), rect(0, 0, 400, 1000), out);
    EXPECT_GE(out.line_count, 3);
    EXPECT_LE(out.width, 400);
    // Glyph edges may reach slightly past the measured width, hence one pixel of slack.
    EXPECT_LE(ink(out).x1, 401);

    auto no_wrap = style(28);
    no_wrap.wrap = false;
    ui::layout_text(fonts, sentence, no_wrap, rect(0, 0, 400, 1000), out);
    EXPECT_EQ(out.line_count, 1);
    EXPECT_GT(out.width, 400);

    // Three lines of text in a box two lines high: the third is left out unless told otherwise.
    ui::layout_text(fonts, "one\ntwo\nthree", style(20), rect(0, 0, 400, 50), out);
    EXPECT_EQ(out.line_count, 2);
    auto overflow = style(20);
    overflow.truncate = false;
    ui::layout_text(fonts, "one\ntwo\nthree", overflow, rect(0, 0, 400, 50), out);
    EXPECT_EQ(out.line_count, 3);

    struct Case {
        ui::TextAnchor a;
        int col, row;  // 0 left/top, 1 centre, 2 right/bottom
    } cases[] = {{ui::TextAnchor::UpperLeft, 0, 0},   {ui::TextAnchor::MiddleCenter, 1, 1},
                 {ui::TextAnchor::LowerRight, 2, 2}, {ui::TextAnchor::UpperRight, 2, 0},
                 {ui::TextAnchor::LowerLeft, 0, 2}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(static_cast<int>(tc.a));
        ui::layout_text(fonts, "YES", style(40, tc.a), rect(100, 100, 500, 300), out);
        ui::Quad b = ink(out);
        float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
        float x = tc.col == 0 ? b.x0 : tc.col == 1 ? cx : b.x1;
        // The upper row is measured at y1 and expected near 300, the lower at y0 near 100: y grows
        // upwards here.
        float y = tc.row == 0 ? b.y1 : tc.row == 1 ? cy : b.y0;
        const float want_x[3] = {100, 300, 500};
        const float want_y[3] = {300 - 8, 200, 100 + 10};  // the line's accent and descender room
        // For x the box gives 100, its centre 300 and 500; the vertical check is looser because
        // the letters do not fill their line.
        EXPECT_NEAR(x, want_x[tc.col], 4);
        EXPECT_NEAR(y, want_y[tc.row], 8);
    }
}

TEST_F(Fonts, BestFitChoosesTheLargestSizeThatFits) {
    // The 14 is no upper limit once best fit is on: GO ends at 120.
    auto st = style(14);
    st.best_fit = true;
    st.min_size = 10;
    st.max_size = 120;
    ui::layout_text(fonts, "STARTING ROZERAV NOW", st, rect(0, 0, 300, 60), out);
    int chosen = out.font_size;
    EXPECT_GT(chosen, 10);
    EXPECT_LT(chosen, 60);
    EXPECT_LE(out.width, 300);
    EXPECT_LE(out.height, 60);
    // One size larger runs out of the box.
    auto bigger = style(chosen + 1);
    // Without this the lines that do not fit would be dropped and the overflow could not be
    // measured.
    bigger.truncate = false;
    ui::layout_text(fonts, "STARTING ROZERAV NOW", bigger, rect(0, 0, 300, 60), out);
    // Wrapping can turn a line that is too wide into an extra one, so the overflow may show in
    // either direction.
    EXPECT_TRUE(out.width > 300 || out.height > 60);
    // Room to spare: the largest allowed size.
    ui::layout_text(fonts, "GO", st, rect(0, 0, 1000, 1000), out);
    EXPECT_EQ(out.font_size, 120);
}

TEST_F(Fonts, RichTextTagsStyleTheLettersAndUnknownTagsShow) {
    auto st = style(30);
    st.color = {1, 1, 1, 1};
    ui::layout_text(fonts, "<color=#ff0000>R</color>W<color=yellow>Y</color>", st, rect(0, 0, 500, 100), out);
    // An assertion, as the glyphs are indexed next. The tags themselves add no glyph.
    ASSERT_EQ(out.glyphs.size(), 3u);
    EXPECT_EQ(out.glyphs[0].color, (engine::Color{1, 0, 0, 1}));
    // The letter between the two tags falls back to the style's own colour.
    EXPECT_EQ(out.glyphs[1].color, (engine::Color{1, 1, 1, 1}));
    // The named yellow is not pure: its green is 0.92, not 1.
    EXPECT_FLOAT_EQ(out.glyphs[2].color.g, 0.92f);

    // Bold letters are wider than regular ones.
    ui::layout_text(fonts, "MMMM", st, rect(0, 0, 1000, 100), out);
    float regular = out.width;
    ui::layout_text(fonts, "<b>MMMM</b>", st, rect(0, 0, 1000, 100), out);
    EXPECT_GT(out.width, regular);
    EXPECT_EQ(ui::plain_text("<b>Coins</b> <color=#ffcc00>250</color>"), "Coins 250");
    // Neither an unknown tag nor a lone less-than sign is removed from the text.
    EXPECT_EQ(ui::plain_text("a <tag> b < c"), "a <tag> b < c");
    // With rich text off, even known tags are plain characters.
    EXPECT_EQ(ui::plain_text("<b>raw</b>", false), "<b>raw</b>");
}
