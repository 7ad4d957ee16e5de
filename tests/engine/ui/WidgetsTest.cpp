/*
 * Checks the widgets without a pointer, by calling them directly: who hears a click, how values
 * are clamped and reported, what an input field accepts, how stretched rectangles are sized and
 * how a scene file wires events. Most tests collect what listeners hear in a list and compare the
 * whole list at the end, so a missing, doubled or misplaced call fails as well as a wrong value.
 * Receiver stands at the other end of events wired by message name, both in a template and in a
 * scene file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/FieldJson.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

using engine::GameObject;
using engine::testing::Sim;
namespace ui = engine::ui;

namespace {

// Counts the messages that wired widget events send.
struct Receiver : engine::Behaviour {
    int clicks = 0;
    // Starts at a value that no test sends, so an undelivered message shows.
    float last_value = -1;
    // The names given here are what wired calls look up: "Clicked" is used by the template test
    // and "ValueChanged" by the scene file, so they have to match there.
    void describe(engine::Fields& f) override {
        f.message("Clicked", [this] { ++clicks; });
        f.message<float>("ValueChanged", [this](float v) { last_value = v; });
    }
};
// Registers the component under the type name that Menu.json uses for the Hud object.
ENGINE_COMPONENT_NAMED(Receiver, "UiTestReceiver")

struct ButtonCase {
    const char* name;
    // Runs after the button and its listener exist and before the first click, and may change the
    // canvas, the button's object or the button.
    std::function<void(GameObject& canvas, GameObject& button_object, ui::Button& button)> setup;
    bool reaches_listeners;
};

}  // namespace

// Each case gets its own Sim and canvas, so a setup that switches off the canvas or adds a group
// leaves nothing behind for the next one.
TEST(Button, AClickReachesTheListenersOnlyWhenTheButtonCanBeUsed) {
    const ButtonCase cases[] = {
        {"usable", [](GameObject&, GameObject&, ui::Button&) {}, true},
        {"not interactable", [](GameObject&, GameObject&, ui::Button& b) { b.set_interactable(false); },
         false},
        {"disabled", [](GameObject&, GameObject&, ui::Button& b) { b.set_enabled(false); }, false},
        {"object inactive", [](GameObject&, GameObject& go, ui::Button&) { go.set_active(false); }, false},
        {"parent inactive", [](GameObject& c, GameObject&, ui::Button&) { c.set_active(false); }, false},
        {"group above forbids",
         [](GameObject& c, GameObject&, ui::Button&) {
             c.add_component<ui::CanvasGroup>()->set_interactable(false);
         },
         false},
        {"disabled group is not asked",
         [](GameObject& c, GameObject&, ui::Button&) {
             auto* g = c.add_component<ui::CanvasGroup>();
             g->set_interactable(false);
             // The group still says not interactable, but while disabled it has no say.
             g->set_enabled(false);
         },
         true},
        {"own group ignores the parents",
         [](GameObject& c, GameObject& go, ui::Button&) {
             c.add_component<ui::CanvasGroup>()->set_interactable(false);
             // The button's own group cuts the search upwards, so the canvas's refusal never
             // reaches it.
             go.add_component<ui::CanvasGroup>()->set_ignore_parent_groups(true);
         },
         true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Sim sim;
        GameObject* canvas = sim.object("Canvas");
        canvas->add_component<ui::Canvas>();
        GameObject* go = canvas->create_child("Play");
        auto* button = go->add_component<ui::Button>();
        int heard = 0;
        button->on_click.add_listener([&] { ++heard; });
        tc.setup(*canvas, *go, *button);
        // The return value tells whether the click got through; it must agree with what the
        // listener counts.
        EXPECT_EQ(button->click(), tc.reaches_listeners);
        // A tap on the button's label reaches the button the same way.
        GameObject* label = go->create_child("Label");
        label->add_component<ui::Text>()->set_text("PLAY");
        ui::tap(label);
        // Two when usable, one from click() and one from the tap on the label; neither gets
        // through otherwise.
        EXPECT_EQ(heard, tc.reaches_listeners ? 2 : 0);
    }
}

// A wired call names a target object and a message, so it can be carried to a copy, while a
// listener added in code cannot.
TEST(Button, RemovingAllListenersKeepsTheWiredOnesAndACopyKeepsOnlyTheWired) {
    Sim sim;
    GameObject* tmpl = engine::templates::create("Dialog");
    auto* receiver = tmpl->add_component<Receiver>();
    auto* button = tmpl->create_child("Ok")->add_component<ui::Button>();
    // The target is the template's root. When the template is copied, this reference has to be
    // moved to the copy's root, or every copy would send its clicks to the template.
    button->on_click.add_persistent(tmpl, "Clicked");
    int code = 0;
    button->on_click.add_listener([&] { ++code; });

    GameObject* copy = engine::instantiate(tmpl);
    auto* copied = copy->transform()->find("Ok")->game_object()->get_component<ui::Button>();
    // An assertion, because the pointer is used on the next lines.
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->on_click.listener_count(), 0u) << "code listeners belong to the original";
    ASSERT_EQ(copied->on_click.persistent_calls().size(), 1u);
    EXPECT_EQ(copied->on_click.persistent_calls()[0].target.get(), copy)
        << "wired to the copy, not the template";
    copied->click();
    EXPECT_EQ(copy->get_component<Receiver>()->clicks, 1);
    // The template's receiver stays at 0, which shows the call went to the copy alone.
    EXPECT_EQ(receiver->clicks, 0);

    copied->on_click.add_listener([&] { ++code; });
    copied->on_click.remove_all_listeners();
    copied->click();
    // Neither code listener ran: the first stayed on the template's button, the second was removed
    // before the click.
    EXPECT_EQ(code, 0);
    // The wired call outlives the removal, so the second click is counted too.
    EXPECT_EQ(copy->get_component<Receiver>()->clicks, 2);
}

// Every set_value call goes through the same steps: bring the value into range, round it if whole
// numbers are asked for, and report it only if it differs from the old one.
TEST(Slider, ClampsRoundsAndTellsListenersOnlyOfRealChanges) {
    Sim sim;
    auto* slider = sim.add<ui::Slider>("Volume");
    slider->set_max_value(10);
    std::vector<float> heard;
    slider->on_value_changed.add_listener([&](float v) { heard.push_back(v); });

    slider->set_value(12);                                       // clamped to the maximum
    slider->set_value(10);                                       // no change, no call
    slider->set_value(-3);                                       // clamped to the minimum
    slider->set_value(std::numeric_limits<float>::quiet_NaN());  // nonsense is the minimum: no change
    slider->set_value(7.5f);
    slider->set_whole_numbers(true);  // 7.5 rounds to 8
    slider->set_value(3.4f);
    slider->set_max_value(2);  // the value follows the range
    slider->set_value_without_notify(1);
    // Nine changes are asked for and six are heard: the repeated 10, the NaN at the minimum and
    // the silent last one leave no entry. Switching to whole numbers and lowering the maximum do
    // report, as they move the value.
    EXPECT_EQ(heard, (std::vector<float>{10, 0, 7.5f, 8, 3, 2}));
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // 1 in a range of 0 to 2.
    EXPECT_FLOAT_EQ(slider->normalized_value(), 0.5f);
}

// Switching one toggle on makes the group switch the other off; switching the last one off is
// refused until the group allows it.
TEST(Toggle, OneOfAGroupIsOnAndTheLastCannotBeSwitchedOffUnlessAllowed) {
    Sim sim;
    auto* group = sim.add<ui::ToggleGroup>("Tabs");
    auto* a = sim.add<ui::Toggle>("A");
    auto* b = sim.add<ui::Toggle>("B");
    // The states are set before the toggles join, so the group starts with exactly one on and has
    // nothing to correct.
    a->set_is_on_without_notify(true);
    b->set_is_on_without_notify(false);
    a->set_group(group);
    b->set_group(group);
    std::vector<std::string> heard;
    a->on_value_changed.add_listener([&](bool on) { heard.push_back(std::string("a") + (on ? "+" : "-")); });
    b->on_value_changed.add_listener([&](bool on) { heard.push_back(std::string("b") + (on ? "+" : "-")); });

    EXPECT_TRUE(b->click());
    EXPECT_FALSE(a->is_on());
    EXPECT_TRUE(b->is_on());
    b->click();  // the last one on stays on
    EXPECT_TRUE(b->is_on());
    group->set_allow_switch_off(true);
    b->click();
    EXPECT_FALSE(b->is_on());
    // The toggle that gives way reports before the one that was clicked, and the refused click
    // reports nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"a-", "b+", "b-"}));
}

// Typed text is filtered character by character, while text set in code is only cut to the limit.
TEST(InputField, TypingKeepsToTheLimitAndTypeAndSubmittingEndsTheEdit) {
    Sim sim;
    GameObject* go = sim.object("Name");
    auto* field = go->add_component<ui::InputField>();
    auto* shown = go->create_child("Text")->add_component<ui::Text>();
    auto* placeholder = go->create_child("Placeholder")->add_component<ui::Text>();
    field->set_text_component(shown);
    field->set_placeholder(placeholder);
    // The minus sign counts towards the four characters.
    field->set_character_limit(4);
    field->set_content_type(ui::ContentType::IntegerNumber);
    std::vector<std::string> changes, ends;
    field->on_value_changed.add_listener([&](const std::string& s) { changes.push_back(s); });
    field->on_end_edit.add_listener([&](const std::string& s) { ends.push_back(s); });
    // The placeholder shows while the field is empty and is switched off once there is text.
    EXPECT_TRUE(placeholder->enabled());

    field->type("-1a2-345");  // letters and a later minus are refused; the limit cuts the rest
    // The minus is accepted in first place only. After -, 1, 2 and 3 the field is full, so 4 and 5
    // are dropped.
    EXPECT_EQ(field->text(), "-123");
    EXPECT_EQ(shown->text(), "-123");
    EXPECT_FALSE(placeholder->enabled());
    field->set_text("987654");  // code may set any characters, but not beyond the limit
    EXPECT_EQ(field->text(), "9876");
    EXPECT_TRUE(field->submit());
    field->set_interactable(false);
    EXPECT_FALSE(field->submit());
    EXPECT_FALSE(field->type("1"));
    // One report for each accepted change, not one per character; the refused call after the field
    // was switched off adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"-123", "9876"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"9876"}));
}

TEST(EventTrigger, PointerEventsReachEntriesOfTheirTypeWhileTheTriggerIsActive) {
    Sim sim;
    auto* trigger = sim.add<ui::EventTrigger>("Garage");
    std::vector<std::string> seen;
    trigger->add_listener(ui::EventTriggerType::Drag, [&](const ui::PointerEventData& d) {
        // The cast gives "drag 5"; to_string on the float would give "drag 5.000000".
        seen.push_back("drag " + std::to_string(int(d.delta.x)));
    });
    trigger->add_listener(ui::EventTriggerType::EndDrag,
                          [&](const ui::PointerEventData&) { seen.push_back("end"); });

    ui::PointerEventData d;
    d.delta = {5, 0};
    // True, because an entry of this type heard the event.
    EXPECT_TRUE(ui::execute(trigger->game_object(), ui::EventTriggerType::Drag, d));
    ui::execute(trigger->game_object(), ui::EventTriggerType::PointerDown, d);  // no entry: nothing
    trigger->set_enabled(false);
    ui::execute(trigger->game_object(), ui::EventTriggerType::EndDrag,
                d);                                // a disabled trigger hears nothing
    // fire goes straight to the entries and skips the check on the enabled state that execute
    // makes.
    trigger->fire(ui::EventTriggerType::EndDrag);  // but may be fired directly
    EXPECT_EQ(seen, (std::vector<std::string>{"drag 5", "end"}));
}

// A canvas of 1920 x 1080 pixels at scale 2 is 960 x 540 units, and rectangles are given in those
// units.
TEST(RectTransform, StretchedAnchorsTakeTheirShareOfTheCanvasInCanvasUnits) {
    Sim sim;
    GameObject* root = sim.object("Canvas");
    auto* canvas = root->add_component<ui::Canvas>();
    canvas->set_pixel_size({1920, 1080});
    canvas->set_scale_factor(2);
    root->add_component<ui::RectTransform>();
    auto* panel = root->create_child("Panel")->add_component<ui::RectTransform>();
    panel->set_anchor_min({0, 0});
    panel->set_anchor_max({1, 0.5f});
    panel->set_size_delta({-60, 20});
    // The width is 960 * 1 - 60 = 900 and the height 540 * 0.5 + 20 = 290. The corner is relative
    // to the pivot in the middle, hence minus half of each.
    EXPECT_EQ(panel->rect(), (ui::Rect{-450, -145, 900, 290}));
    // Axis 0 is the width. The anchors stay, so the size delta takes up the difference: 400 - 960
    // = -560.
    panel->set_size_with_current_anchors(0, 400);
    EXPECT_FLOAT_EQ(panel->rect().width, 400);
    EXPECT_FLOAT_EQ(panel->size_delta().x, -560);
}

// Writes a small scene into a temporary folder and loads it, so the fields go through the same
// reading as a real document.
TEST(UiDocuments, SpritesAreSharedByNameAndWiredEventsCallByMessage) {
    Sim sim;
    engine::testing::TempDir assets;
    // Must come before the load, which looks for the scene files under this folder.
    engine::paths::set_assets(assets.path().string());
    std::filesystem::create_directories(assets.path() / "scenes");
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // scene is loaded.
    std::ofstream(assets.path() / "scenes/build.json") << R"({"scenes": ["Menu"]})";
    // Coin and Gem name the same sprite in the two accepted forms, a plain string and an object.
    // The fill amount of 3 is out of range on purpose, and Volume sends its value to the receiver
    // on Hud.
    std::ofstream(assets.path() / "scenes/Menu.json") << R"({"objects": [
        {"name": "Hud", "components": [{"type": "UiTestReceiver"}]},
        {"name": "Coin", "components": [{"type": "Image", "fields": {"sprite": "CoinIcon", "fillAmount": 3}}]},
        {"name": "Gem", "components": [{"type": "Image", "fields": {"sprite": {"sprite": "CoinIcon"}}}]},
        {"name": "Volume", "components": [{"type": "Slider", "fields": {
            "maxValue": 5, "onValueChanged": {"persistentCalls": [{"target": {"ref": "Hud"}, "message": "ValueChanged"}]}}}]}
    ]})";
    ASSERT_TRUE(sim.runtime().scenes().load_now("Menu"));
    auto* coin = GameObject::find("Coin")->get_component<ui::Image>();
    auto* gem = GameObject::find("Gem")->get_component<ui::Image>();
    // Checked first, since two empty pointers would also compare equal below.
    ASSERT_TRUE(coin->sprite());
    EXPECT_EQ(coin->sprite(), gem->sprite());
    EXPECT_EQ(coin->sprite(), ui::sprite("CoinIcon"));
    EXPECT_FLOAT_EQ(coin->fill_amount(), 1) << "kept to 0..1";

    // 4 lies within the maximum of 5 from the file, so it arrives unclamped through the wired
    // message.
    GameObject::find("Volume")->get_component<ui::Slider>()->set_value(4);
    EXPECT_FLOAT_EQ(GameObject::find("Hud")->get_component<Receiver>()->last_value, 4);

    ui::SpritePtr field;
    // A number is neither accepted form. Reading it returns the error text instead of a sprite.
    EXPECT_EQ(engine::read_field(engine::field_ref(field), 12),
              "expected a sprite name or {\"sprite\": name}");
    ui::SpritePtr shown = coin->sprite();
    // Written back in the short form, as the name alone.
    EXPECT_EQ(engine::write_field(engine::field_ref(shown)), engine::Json("CoinIcon"));
}

// These letters take two bytes in UTF-8, so counting or cutting by bytes would give other results
// at each step here.
TEST(InputField, AccentedLettersAreOneCharacterEachForTheLimitTheNameRuleAndBackspace) {
    Sim sim;
    auto* field = sim.add<ui::InputField>("Name");
    auto* shown = field->game_object()->create_child("Text")->add_component<ui::Text>();
    field->set_text_component(shown);
    field->set_content_type(ui::ContentType::Name);
    field->set_character_limit(5);
    field->type("Zoé Müller");  // five characters: Z, o, é, space, M
    // Five characters but six bytes; a limit in bytes would have stopped before the M.
    EXPECT_EQ(field->text(), "Zoé M");
    field->backspace();
    // The two calls take away the M and the space.
    field->backspace();
    EXPECT_EQ(field->text(), "Zoé");
    field->backspace();
    EXPECT_EQ(field->text(), "Zo") << "the whole letter goes, not half of it";
    field->set_text("Ångström");  // set in code: cut to five characters
    EXPECT_EQ(field->text(), "Ångst");
    field->set_content_type(ui::ContentType::Password);
    field->set_text("é1");
    // Two characters in three bytes, so two stars and not three. The field's own text is not what
    // the text component shows.
    EXPECT_EQ(shown->text(), "**");
    // Emptied before the type changes, so the digits typed next are all that the field holds.
    field->set_text("");
    field->set_content_type(ui::ContentType::IntegerNumber);
    field->type("4²5");  // digits are ASCII only
    EXPECT_EQ(field->text(), "45");
}
