/*
 * Checks that link tags in rich text become named, clickable regions. The first two tests lay out
 * text directly and read the glyphs, link boxes and colours left in the fixture's output, while
 * the last puts a LinkText widget on a canvas and taps it. Regions are looked up by position, so
 * the click test steps the simulation before asking for boxes and aims its taps at their middles.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/LinkText.hpp"
#include "engine/ui/TextLayout.hpp"

using engine::testing::Sim;
using namespace uitest;

namespace {

ui::Quad rect(float x0, float y0, float x1, float y1) {
    return ui::Quad{x0, y0, x1, y1, 0, 0, 0, 0};
}

// White text, so a link colour or a colour tag stands out in the glyph colours.
ui::TextStyle style(int size) {
    ui::TextStyle st;
    st.font_size = size;
    st.color = {1, 1, 1, 1};
    return st;
}


Vec2 middle(const ui::Quad& q) {
    return {(q.x0 + q.x1) * 0.5f, (q.y0 + q.y1) * 0.5f};
}

}  // namespace

TEST_F(Fonts, LinkTagsAreReadAsRegionsOverTheirWordsAndOtherAnglesShow) {
    auto st = style(30);
    // The rectangle is wide enough to keep the sentence on one line, which is why each link has
    // exactly one box. One name is bare and the other quoted; the quotes are not part of the name.
    ui::layout_text(fonts, "Read <a href=terms>terms</a> and <a href=\"privacy\">privacy</a>.", st,
                    rect(0, 0, 2000, 100), out);
    ASSERT_EQ(out.links.size(), 2u);
    EXPECT_EQ(out.links[0].name, "terms");
    EXPECT_EQ(out.links[1].name, "privacy");
    ASSERT_EQ(out.links[0].boxes.size(), 1u);
    ASSERT_EQ(out.links[1].boxes.size(), 1u);
    const ui::Quad& terms = out.links[0].boxes[0];
    const ui::Quad& privacy = out.links[1].boxes[0];
    // "Read " comes first and " and " lies between the two.
    EXPECT_GT(terms.x0, 30);
    EXPECT_GT(privacy.x0, terms.x1 + 30);
    EXPECT_GT(terms.y1 - terms.y0, 25) << "a line high";
    // The letters of each link lie inside its box: "terms" is glyphs 4..8 ("Read" has 4, spaces none).
    for (std::size_t g = 4; g < 9; ++g) {
        EXPECT_GE(out.glyphs[g].quad.x0, terms.x0 - 2);
        EXPECT_LE(out.glyphs[g].quad.x1, terms.x1 + 2);
    }
    EXPECT_EQ(out.glyphs.size(), std::string("Readtermsandprivacy.").size()) << "the tags are not shown";
    EXPECT_EQ(ui::plain_text("Read <a href=terms>terms</a>."), "Read terms.");

    // Markup that does not form a link stays visible as typed. In the nested case the inner
    // opening tag is shown as text and the first closing tag ends the outer link; a link that is
    // never closed runs to the end of the text.
    const struct {
        const char* text;
        const char* shown;
        std::size_t links;
    } cases[] = {
        {"<a href=>empty</a>", "<a href=>empty</a>", 0},
        {"<a href=x>a <a href=y>b</a> c", "a <a href=y>b c", 1},  // no links inside links
        {"<a href=open>to the end", "to the end", 1},
        {"stray </a> end", "stray </a> end", 0},
        {"<a>no name</a>", "<a>no name</a>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ui::plain_text(c.text), c.shown);
        // The same output object is used for each row, so a layout has to replace the earlier
        // links and not add to them.
        ui::layout_text(fonts, c.text, st, rect(0, 0, 2000, 100), out);
        EXPECT_EQ(out.links.size(), c.links);
    }
}

TEST_F(Fonts, ALinkWrappedOverTwoLinesHasABoxOnEachAndIsColouredAsALink) {
    auto st = style(30);
    st.link_color = {0, 0, 1, 1};
    // At 150 units wide the first link cannot fit on one line and has to break.
    ui::layout_text(fonts, "Go <a href=far>over the edge</a> <color=red><a href=red>own</a></color>", st,
                    rect(0, 0, 150, 300), out);
    ASSERT_EQ(out.links.size(), 2u);
    ASSERT_EQ(out.links[0].boxes.size(), 2u);
    // With y up, the lower line has the smaller values: the top of the second box may reach the
    // bottom of the first, with 1 unit to spare.
    EXPECT_LT(out.links[0].boxes[1].y1, out.links[0].boxes[0].y0 + 1) << "the second box on the line below";
    EXPECT_EQ(out.glyphs[0].color, (engine::Color{1, 1, 1, 1}));
    // Spaces have no glyph, so \"Go\" takes 0 and 1 and the link starts at 2.
    EXPECT_EQ(out.glyphs[2].color, (engine::Color{0, 0, 1, 1})) << "the first letter of the link";
    // A colour around the link gives way to the link colour; a colour inside it wins.
    ui::layout_text(fonts, "<a href=x><color=red>R</color>B</a>", st, rect(0, 0, 500, 100), out);
    ASSERT_EQ(out.glyphs.size(), 2u);
    EXPECT_EQ(out.glyphs[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(out.glyphs[1].color, (engine::Color{0, 0, 1, 1}));
}

TEST_F(Fonts, AClickOnALinksWordsReportsItsNameAndAClickBesideThemNothing) {
    GameObject* c = canvas(sim);
    auto* text = widget<ui::LinkText>(c, "Policy", {100, 100}, {900, 60});
    text->set_font_size(30);
    text->set_text("See the <a href=privacy>privacy policy</a> or <a href=terms>terms</a>");
    std::vector<std::string> heard;
    text->on_link_click.add_listener([&](const std::string& name) { heard.push_back(name); });
    // Lays the text out on its canvas, which gives the links their screen boxes.
    sim.step();

    auto boxes = text->link_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].name, "privacy");
    EXPECT_GT(boxes[0].rect.x0, 100) << "on the screen, inside the text's rectangle";
    EXPECT_LT(boxes[1].rect.x1, 1000);

    ui::PointerEventData at;
    // Tapped in the opposite order to the text, so the names heard must come from the position and
    // not from a running count.
    at.position = middle(boxes[1].rect);
    EXPECT_TRUE(ui::tap(text->game_object(), at));
    at.position = middle(boxes[0].rect);
    ui::tap(text->game_object(), at);
    at.position = {105, 130};  // on "See"
    ui::tap(text->game_object(), at);
    // Two names after three taps: the one on plain words added nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"terms", "privacy"}));
    EXPECT_EQ(text->link_at({105, 130}), std::nullopt);

    // A disabled text or one off its canvas hears nothing.
    text->set_enabled(false);
    // The boxes fetched earlier still hold, as the text has not moved. This same spot reported a
    // link before, so the silence comes from the text being disabled.
    at.position = middle(boxes[0].rect);
    ui::tap(text->game_object(), at);
    EXPECT_EQ(heard.size(), 2u);
    text->set_enabled(true);
    // Enabled again first, so that the missing boxes can be put down to the rich text switch
    // alone.
    text->set_rich_text(false);
    EXPECT_TRUE(text->link_boxes().empty()) << "markup shown as written has no links";
}
