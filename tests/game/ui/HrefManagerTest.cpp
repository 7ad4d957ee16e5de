/*
 * Checks that clicks on the links of a terms text open the right pages. The first two tests build
 * a small canvas with a LinkText and a HrefManager on the same object; the text reports the name
 * of a clicked link, and the manager looks it up in hyperLinkDetails and opens the address. One
 * test goes through a real pointer tap, the other raises the click event directly. The last test
 * builds no objects and compares the links and entries in the start scene's file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/LinkText.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/HrefManager.hpp"

using engine::GameObject;
using engine::testing::Sim;
namespace ui = engine::ui;

namespace {

// A terms text with two links on a 1280 x 720 canvas, and its link handler.
struct Terms {
    ui::LinkText* text = nullptr;
    HrefManager* links = nullptr;
};

Terms terms(Sim& sim) {
    GameObject* root = sim.object("Canvas");
    auto* canvas = root->add_component<ui::Canvas>();
    // Reference and pixel size are equal, so one canvas unit is one pixel and the link boxes can
    // be used directly as pointer positions.
    canvas->set_reference_resolution({1280, 720});
    canvas->set_pixel_size({1280, 720});
    GameObject* body = root->create_child("Body");
    auto* rt = body->add_component<ui::RectTransform>();
    rt->set_anchor_min({0, 0});
    rt->set_anchor_max({0, 0});
    rt->set_pivot({0, 0});
    rt->set_anchored_position({100, 100});
    rt->set_size_delta({1000, 60});
    Terms t;
    t.text = body->add_component<ui::LinkText>();
    t.text->set_font_size(30);
    t.text->set_text("Read the <a href=privacy>privacy policy</a> and the <a href=terms>terms</a>");
    t.links = body->add_component<HrefManager>();
    // The entries cover three situations: privacy is listed twice and the first address has to
    // win, help has no link in the text, and the link named terms has no entry.
    t.links->hyperLinkDetails = {{"privacy", "https://robocity.example/privacy"},
                                 {"privacy", "https://robocity.example/second"},
                                 {"help", "https://robocity.example/help"}};
    sim.step();
    return t;
}

// Taps the middle of the first box with the link's name, so a box from x 200 to 300 is tapped at
// 250. Returns what the tap reports.
bool click(ui::LinkText* text, const std::string& link) {
    for (const auto& box : text->link_boxes())
        if (box.name == link) {
            ui::PointerEventData at;
            at.position = {(box.rect.x0 + box.rect.x1) * 0.5f, (box.rect.y0 + box.rect.y1) * 0.5f};
            return ui::tap(text->game_object(), at);
        }
    // ADD_FAILURE marks the test as failed without stopping it, so the function still has to
    // return a value.
    ADD_FAILURE() << "no link " << link << " on the screen";
    return false;
}

}  // namespace

// A click on a link opens the page of its first entry; a link without an entry is logged and opens
// nothing.
TEST(HrefManager, AClickOnALinkOpensItsPageAndAnUnknownLinkNothing) {
    Sim sim;
    auto t = terms(sim);
    // Only the growth of the list is compared, so addresses opened earlier do not matter.
    const auto before = engine::app::opened_urls().size();
    click(t.text, "privacy");
    // This has to be an ASSERT, as back() on an empty list is undefined.
    ASSERT_EQ(engine::app::opened_urls().size(), before + 1);
    EXPECT_EQ(engine::app::opened_urls().back(), "https://robocity.example/privacy");
    EXPECT_TRUE(sim.logged("Click on the privacy"));
    click(t.text, "terms");
    EXPECT_TRUE(sim.logged("Click on the terms"));
    EXPECT_EQ(engine::app::opened_urls().size(), before + 1);
}

// Hidden, the text's links open nothing; shown again, they work again.
TEST(HrefManager, ListensOnlyWhileItIsOn) {
    Sim sim;
    auto t = terms(sim);
    const auto before = engine::app::opened_urls().size();
    t.links->set_enabled(false);
    t.text->on_link_click.invoke("privacy");
    EXPECT_EQ(engine::app::opened_urls().size(), before);
    t.links->set_enabled(true);
    // Each time the object is switched on is a chance to subscribe again. A listener left over
    // from before would open the page twice and make the count before + 2.
    t.text->game_object()->set_active(false);
    t.text->game_object()->set_active(true);
    t.text->on_link_click.invoke("privacy");
    EXPECT_EQ(engine::app::opened_urls().size(), before + 1) << "once, however often it was shown";
}

// Every link of the start scene's terms text has a page.
TEST(HrefManager, EveryLinkOfTheTermsTextHasAPage) {
    Sim sim;
    std::ifstream in(engine::paths::asset("scenes/Start.json"));
    std::stringstream text;
    text << in.rdbuf();
    const auto start = nlohmann::json::parse(text.str());
    std::string body;
    std::vector<std::string> names;
    for (const auto& o : start["objects"])
        if (o["name"] == "ConsentCanvas")
            for (const auto& panel : o["children"])
                for (const auto& child : panel.value("children", nlohmann::json::array()))
                    if (child["name"] == "Body")
                        for (const auto& c : child["components"]) {
                            // The text and the entries are gathered separately, so the order of
                            // the two components in the file does not matter.
                            if (c["type"] == "LinkText") body = c["fields"]["text"];
                            if (c["type"] == "HrefManager")
                                for (const auto& link : c["fields"]["hyperLinkDetails"])
                                    names.push_back(link["hyperlinkName"]);
                        }
    // The pattern takes only unquoted names of lower-case letters. A link written in another way,
    // for example with a digit, would not be found and so not checked.
    const std::regex href("<a href=([a-z]+)>");
    int links = 0;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), href); it != std::sregex_iterator();
         ++it, ++links)
        EXPECT_NE(std::find(names.begin(), names.end(), (*it)[1].str()), names.end()) << (*it)[1].str();
    // Without this check the test would pass when no Body text was found, because the loop above
    // would then have nothing to compare.
    EXPECT_GE(links, 1);
}
