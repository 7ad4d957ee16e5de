/*
 * Drives the on-screen message panels and the messaging system that owns them through a simulated
 * engine, with checks on place, state, texts, timers, sounds and callbacks. Small helpers build a
 * canvas with panels, and each test then makes a request, advances simulated time and reads the
 * panel back. A request moves a panel from idle through animatingIn to showing, and OK, close or a
 * timer sends it through animatingOut to idle again. Set-up happens in the first stepped frame, so
 * panel fields are filled in before that step. One test loads the real scene files instead of the
 * helpers' panels.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Scene.hpp"
#include "engine/media/Audio.hpp"
#include "engine/storage/Documents.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/SoundManager.hpp"
#include "game/ui/VantaButtonExt.hpp"
#include "game/ui/VantaMessagingSystem.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::testing::Sim;
namespace ui = engine::ui;

namespace {

// A message panel as the scenes have them: a backdrop with a heading, a content text, and OK and
// close buttons with their labels.
struct PanelSetup {
    const char* name = "OnScreenMessageInfo";
    Vec2 size{400, 200};
    // `from` is where the panel hides and `to` where it stands when shown. The defaults matter,
    // because the `{{}}` many tests pass is one panel built from them: it waits above the top edge
    // and comes down to the middle.
    PlacementLocation from = PlacementLocation::Top, to = PlacementLocation::Middle;
    // `type` groups panels that may stand in for each other when one is busy. `priority` is what a
    // new request is measured against while a message is up; a lower number wins.
    int type = 0, priority = 0;
};

// The label object gets the same word for its name and its text, so a test can tell later whether
// a request has changed the label.
ui::Button* button(GameObject* parent, const char* object, const char* label) {
    GameObject* go = parent->create_child(object);
    go->add_component<ui::RectTransform>()->set_size_delta({120, 60});
    go->add_component<ui::Image>();
    auto* b = go->add_component<ui::Button>();
    go->create_child(label)->add_component<ui::Text>()->set_text(label);
    return b;
}

// Nothing here hands the children to the panel. The tests still read headingText, contentText,
// okButton and closeButton, so the panel has to find them itself, and the child names and their
// nesting must stay as they are. The caller must step the simulation before using those fields.
VANTAUIPanel* panel(GameObject* canvas, const PanelSetup& setup) {
    GameObject* go = canvas->create_child(setup.name);
    go->add_component<ui::RectTransform>()->set_size_delta(setup.size);
    go->add_component<ui::Image>();
    go->add_component<ui::CanvasGroup>();
    auto* p = go->add_component<VANTAUIPanel>();
    p->initialPlacement = setup.from;
    p->finalPlacement = setup.to;
    p->messageType = setup.type;
    p->currentlyShowingMessagePriority = setup.priority;
    // Starting from 0 means the full alpha that tests read after a show has to come from the show
    // itself.
    p->startAlpha = 0;
    go->create_child("heading")->add_component<ui::Text>()->set_text("old heading");
    go->create_child("content")->add_component<ui::Text>()->set_text("old content");
    button(go, "OK", "ok");
    button(go, "Close", "close");
    return p;
}

// The messaging system on a 1920 x 1080 canvas with the panels given.
struct Messages {
    Sim& sim;
    GameObject* canvas;
    VantaMessagingSystem* system;

    // The system is added before its panels exist, which works because the panels are registered
    // during the step at the end. After that step they are also hidden and switched off, so a test
    // begins with idle panels.
    Messages(Sim& s, const std::vector<PanelSetup>& panels) : sim(s) {
        canvas = sim.object("MessagesCanvas");
        canvas->add_component<ui::Canvas>();  // 1920 x 1080 at scale 1
        system = canvas->add_component<VantaMessagingSystem>();
        for (const auto& setup : panels) panel(canvas, setup);
        sim.step();
    }
    // Looks the panel up through the system, so it also depends on the registration having worked.
    VANTAUIPanel* operator[](const std::string& name) const { return system->panel(name); }
    // Shortens showPanel for the tests by fixing the animation to none and moving the rarely used
    // arguments to the end. A nullopt text leaves the widget's own text alone, a turnOff of -1
    // keeps the panel up until a button is pressed, and `done` receives true for OK and false for
    // close.
    void show(const std::string& name, std::optional<std::string> heading, std::optional<std::string> content,
              int turnOff = -1, int priority = 0, std::function<std::string()> value = {},
              std::function<void(bool)> done = {}) {
        system->showPanel(name, std::move(value), std::move(heading), std::move(content), turnOff,
                          ShowAnimationType::none, std::move(done), priority, false);
    }
    static std::string heading(VANTAUIPanel* p) { return p->headingText->text(); }
    static std::string content(VANTAUIPanel* p) { return p->contentText->text(); }
    // Gives the panel's centre in screen pixels with y growing upwards, and works for a
    // switched-off panel too.
    static Vec2 at(VANTAUIPanel* p) { return *ui::screen_position(p->game_object()); }
};

}  // namespace

// Starting and resting places are worked out from the canvas and panel sizes, and the offsets move
// only the resting place. For Top, half the panel height is 100, so it hides at 1080 + 100 = 1180
// and rests at 1080 - 100 = 980, which the y offset then raises to 1088.
TEST(MessagePanel, PlacementsPutThePanelOffScreenAndOnScreenAtItsEdgesPlusTheOffsets) {
    // 1920 x 1080 canvas, 400 x 200 panel, offsets 5 % of the width and 10 % of the height.
    const struct {
        PlacementLocation where;
        // Both are panel centres, and `shown` is given before the offsets are added. Corner
        // placements leave vertically: TopLeft keeps x at 200, half the panel's width, in both
        // columns. Middle has no edge to hide behind, so its two places are equal.
        Vec2 hidden, shown;
    } cases[] = {
        {PlacementLocation::Top, {960, 1180}, {960, 980}},
        {PlacementLocation::TopLeft, {200, 1180}, {200, 980}},
        {PlacementLocation::TopRight, {1720, 1180}, {1720, 980}},
        {PlacementLocation::MiddleLeft, {-200, 540}, {200, 540}},
        {PlacementLocation::MiddleRight, {2120, 540}, {1720, 540}},
        {PlacementLocation::Middle, {960, 540}, {960, 540}},
        {PlacementLocation::Bottom, {960, -100}, {960, 100}},
        {PlacementLocation::BottomLeft, {200, -100}, {200, 100}},
        {PlacementLocation::BottomRight, {1720, -100}, {1720, 100}},
        {PlacementLocation::none, {960, 540}, {960, 540}},  // where it stands in the scene: the middle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.where));
        Sim sim;
        GameObject* canvas = sim.object("Canvas");
        canvas->add_component<ui::Canvas>();
        // The same placement is used for both ends, so one run checks its hidden and its resting
        // place.
        auto* p = panel(canvas, {"Side", {400, 200}, c.where, c.where});
        // These have to be set before the step, since the places checked below are worked out in
        // it. They are fractions of the canvas: 0.05 x 1920 = 96 and 0.1 x 1080 = 108.
        p->xOffset = 0.05f;
        p->yOffset = 0.1f;
        sim.step();
        EXPECT_EQ(p->initialPosition, c.hidden);
        EXPECT_EQ(p->finalPosition, (c.shown + Vec2{96, 108}));
        EXPECT_EQ(Messages::at(p), c.hidden);
        EXPECT_FALSE(p->game_object()->active_self()) << "hidden panels are switched off";
        p->showPanel(ShowAnimationType::none, nullptr);
        // A show is over within 1.1 s, and so is a hide; the tests below use the same wait for
        // both.
        sim.run_for(1.1);
        EXPECT_EQ(p->messageState, VANTAMessageState::showing);
        EXPECT_EQ(Messages::at(p), (c.shown + Vec2{96, 108}));
    }
}

// The resting place is first worked out for the full-size canvas, and the window changes
// afterwards. Showing the panel must work it out again, or it would still head for (200, 540).
TEST(MessagePanel, TheMiddleLeftPanelComesToTheSameScreenPlaceInAWindowOfAnotherSize) {
    Sim sim;
    GameObject* canvas = sim.object("Canvas");
    auto* c = canvas->add_component<ui::Canvas>();
    auto* p = panel(canvas, {"Side", {400, 200}, PlacementLocation::MiddleLeft, PlacementLocation::MiddleLeft});
    sim.step();
    EXPECT_EQ(p->finalPosition, (Vec2{200, 540}));
    // The window opens at 1280 x 720: the canvas scales by 2/3, and so does the panel's place.
    c->fit_screen(1280, 720);
    p->showPanel(ShowAnimationType::none, nullptr);
    sim.run_for(1.1);
    // With a scale of 1280 / 1920 = 2/3, x becomes 133.3 and y becomes 540 x 2/3 = 360. Half the
    // scaled panel width is also 133.3, which puts the left edge at 0.
    EXPECT_NEAR(p->finalPosition.x, 200 * 2.0f / 3, 1e-3);
    EXPECT_NEAR(p->finalPosition.y, 360, 1e-3);
    EXPECT_NEAR(Messages::at(p).x, 133, 0.5);
    EXPECT_NEAR(ui::screen_box(p->game_object())->rect.x0, 0, 0.5) << "its left edge on the screen's";
}

TEST(MessagePanel, TurnOffTimesKeepThePanelUpOrHideItThatManySecondsAfterTheLastRequest) {
    Sim sim;
    Messages m(sim, {{}});
    VANTAUIPanel* p = m["OnScreenMessageInfo"];

    // -1: up until OK or close.
    m.show("OnScreenMessageInfo", "Please Select A Car First", "Please Select A Car First", -1);
    sim.run_for(30);
    EXPECT_EQ(p->messageState, VANTAMessageState::showing);
    // The click takes effect at once: the state is already animatingOut with no step in between.
    p->okButton->click();
    EXPECT_EQ(p->messageState, VANTAMessageState::animatingOut);
    sim.run_for(1.1);
    EXPECT_EQ(p->messageState, VANTAMessageState::idle);
    EXPECT_FALSE(p->game_object()->active_self());

    // 3: hidden 3 s of game time after the request.
    m.show("OnScreenMessageInfo", "Saved", "Your car is ready", 3);
    // The timer counts from the request and not from the end of the show. The two checks bracket
    // the 3 s mark, at 2.95 s and 3.05 s.
    sim.run_for(2.95);
    EXPECT_EQ(p->messageState, VANTAMessageState::showing);
    sim.run_for(0.1);
    EXPECT_EQ(p->messageState, VANTAMessageState::animatingOut);
    sim.run_for(1.1);
    EXPECT_EQ(p->messageState, VANTAMessageState::idle);

    // A second request with 3 s, 2 s after the first: hidden 3 s after the second.
    m.show("OnScreenMessageInfo", "First", "one", 3);
    sim.run_for(2);
    m.show("OnScreenMessageInfo", "Second", "two", 3);
    // This is 4.95 s after the first request, well past its 3 s, so a surviving first timer would
    // have hidden the panel by now.
    sim.run_for(2.95);
    EXPECT_EQ(p->messageState, VANTAMessageState::showing) << "the first request's timer was cancelled";
    EXPECT_EQ(Messages::heading(p), "Second");
    sim.run_for(0.1);
    EXPECT_EQ(p->messageState, VANTAMessageState::animatingOut);
}

TEST(MessagePanel, ThePausedGameStillAnimatesPanelsButItsHideTimerWaits) {
    Sim sim;
    Messages m(sim, {{}});
    VANTAUIPanel* p = m["OnScreenMessageInfo"];
    // Game time stands still from here on, while the simulation goes on advancing real time.
    engine::time::set_time_scale(0);
    m.show("OnScreenMessageInfo", "Paused", "", 3);
    sim.run_for(1.1);
    EXPECT_EQ(p->messageState, VANTAMessageState::showing) << "the show runs on real time";
    EXPECT_FLOAT_EQ(p->canvasGroup->alpha(), 1);
    sim.run_for(10);
    EXPECT_EQ(p->messageState, VANTAMessageState::showing) << "the hide timer runs on game time";
    engine::time::set_time_scale(1);
    // The 11.1 s spent paused counted for nothing, so the full 3 s still has to pass from here.
    sim.run_for(3.05);
    EXPECT_EQ(p->messageState, VANTAMessageState::animatingOut);
}

// A lower number is the more urgent one. Against a shown priority of 0, a request with 0 replaces
// the message and one with 1 is dropped, text included.
TEST(MessagePanel, APriorityAtOrBelowTheShownMessagesReplacesItAndAHigherOneIsIgnored) {
    Sim sim;
    Messages m(sim, {{}});  // currentlyShowingMessagePriority 0
    VANTAUIPanel* p = m["OnScreenMessageInfo"];
    m.show("OnScreenMessageInfo", "First", "one", -1, 0);
    sim.run_for(1.1);
    m.show("OnScreenMessageInfo", "Second", "two", -1, 0);
    sim.step();
    EXPECT_EQ(Messages::heading(p), "Second");
    EXPECT_EQ(p->messageState, VANTAMessageState::animatingIn) << "the show starts again from where it is";
    sim.run_for(1.1);
    m.show("OnScreenMessageInfo", "Third", "three", -1, 1);
    // The step gives a wrongly accepted request the chance to change the heading before it is
    // checked.
    sim.step();
    EXPECT_EQ(Messages::heading(p), "Second");
    EXPECT_EQ(p->messageState, VANTAMessageState::showing);
    // An idle panel takes any priority.
    p->closeButton->click();
    sim.run_for(1.1);
    m.show("OnScreenMessageInfo", "Fourth", "four", -1, 1);
    sim.step();
    EXPECT_EQ(Messages::heading(p), "Fourth");
}

// The mark %= in a heading is replaced by whatever the value function returns, and the function is
// asked again on each frame.
TEST(MessagePanel, ALiveHeadingShowsTheValueEveryFrameAndANoneTextKeepsTheWidgetsText) {
    Sim sim;
    Messages m(sim, {{}});
    VANTAUIPanel* p = m["OnScreenMessageInfo"];
    int seconds = 12;
    int asked = 0;
    // `seconds` is captured by reference, so changing it below changes the heading on the next
    // step without a new request.
    m.show("OnScreenMessageInfo", "Time Left %=", std::nullopt, -1, 0, [&] {
        ++asked;
        return std::to_string(seconds);
    });
    sim.step();
    EXPECT_EQ(Messages::heading(p), "Time Left 12");
    EXPECT_EQ(Messages::content(p), "old content") << "no content given: the widget keeps its text";
    seconds = 11;
    sim.step();
    EXPECT_EQ(Messages::heading(p), "Time Left 11");
    // headingString holds the filled text, not the pattern with its mark.
    EXPECT_EQ(p->headingString, "Time Left 11");
    EXPECT_GE(asked, 2);

    // Every mark is filled; a heading without one shows as given.
    m.show("OnScreenMessageInfo", "%= of %=", "plain", -1, 0, [] { return std::string("3"); });
    sim.step();
    EXPECT_EQ(Messages::heading(p), "3 of 3");
    EXPECT_EQ(Messages::content(p), "plain");
    // Hiding forgets the value function: the texts stay as they were last shown.
    p->okButton->click();
    sim.step();
    // Once the function is dropped, the heading can't change while the panel leaves, and the
    // caller's captured variables are no longer needed.
    EXPECT_FALSE(p->replaceVarFunc);
    EXPECT_EQ(Messages::heading(p), "3 of 3");
}

// The order of presses is what counts: OK, OK again while leaving, a new request, then close. A
// second report for the first request would make the answers true, true, false.
TEST(MessagePanel, OkAndCloseReportToTheCallerOnceAndHideThePanel) {
    Sim sim;
    Messages m(sim, {{}});
    VANTAUIPanel* p = m["OnScreenMessageInfo"];
    std::vector<bool> answers;
    auto answer = [&](bool ok) { answers.push_back(ok); };
    m.show("OnScreenMessageInfo", "Unlock?", "", -1, 0, {}, answer);
    sim.run_for(1.1);
    ui::tap(p->okButton->game_object());
    EXPECT_EQ(p->messageState, VANTAMessageState::animatingOut);
    p->okButton->click();  // a second press while it leaves: the caller was told already
    // Sent while the panel is still leaving, this request brings it back and brings a fresh answer
    // with it, although the callback is the same.
    m.show("OnScreenMessageInfo", "Unlock?", "", -1, 0, {}, answer);
    sim.run_for(1.1);
    p->closeButton->click();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // Requests change the heading and content only; the button labels keep the words they were
    // built with.
    EXPECT_EQ(p->okButtonText->text(), "ok");
    EXPECT_EQ(p->closeButtonText->text(), "close");
}

// The danger is the interrupted hide: if it still ran to its end, it would switch the panel off
// under the new message. The checks therefore cover the moment it would have ended and a time long
// after.
TEST(MessagePanel, AShowRequestWhileThePanelIsLeavingBringsItBackAndKeepsItUp) {
    Sim sim;
    Messages m(sim, {{}});
    VANTAUIPanel* p = m["OnScreenMessageInfo"];
    m.show("OnScreenMessageInfo", "First", "", -1);
    sim.run_for(1.1);
    p->okButton->click();
    sim.run_for(0.5);
    ASSERT_EQ(p->messageState, VANTAMessageState::animatingOut);
    Vec2 halfway = Messages::at(p);
    // The hidden place is at y = 1180 and the resting place at 540, so a panel on its way out lies
    // above 540.
    EXPECT_GT(halfway.y, 540) << "on its way up";
    m.show("OnScreenMessageInfo", "Second", "", -1);
    sim.run_for(0.6);  // when the hide would have ended
    EXPECT_TRUE(p->game_object()->active_self());
    EXPECT_EQ(p->messageState, VANTAMessageState::animatingIn);
    sim.run_for(5);
    EXPECT_TRUE(p->game_object()->active_self());
    EXPECT_EQ(p->messageState, VANTAMessageState::showing);
    EXPECT_EQ(Messages::at(p), (Vec2{960, 540}));
    EXPECT_EQ(Messages::heading(p), "Second");
    EXPECT_FLOAT_EQ(p->canvasGroup->alpha(), 1);
}

TEST(MessagingSystem, ABusyPanelFallsBackToAnIdleOneOfItsTypeAndUnknownNamesShowNothing) {
    Sim sim;
    Messages m(sim, {{"Panel_SideMessageLeftMiddle", {400, 200}, PlacementLocation::MiddleLeft,
                      PlacementLocation::MiddleLeft, 1, 0},
                     {"Panel_SideMessageRightMiddle", {400, 200}, PlacementLocation::MiddleRight,
                      PlacementLocation::MiddleRight, 1, 0},
                     {"Panel_FloatingMessage", {600, 150}, PlacementLocation::Top, PlacementLocation::Top, 2, 0}});
    // Returns whether some panel took the message. No step is needed between calls, because a
    // panel counts as busy from the moment it accepts a request.
    auto fallback = [&](const char* name, const char* text) {
        return m.system->showPanelWithFallBack(name, {}, text, "", -1, ShowAnimationType::none, {}, 0);
    };
    EXPECT_TRUE(fallback("Panel_SideMessageLeftMiddle", "one"));
    EXPECT_TRUE(fallback("Panel_SideMessageLeftMiddle", "two"));
    sim.step();
    EXPECT_EQ(Messages::heading(m["Panel_SideMessageLeftMiddle"]), "one");
    EXPECT_EQ(Messages::heading(m["Panel_SideMessageRightMiddle"]), "two") << "the idle one of the same type";
    EXPECT_FALSE(fallback("Panel_SideMessageLeftMiddle", "three")) << "both of its type are busy";
    EXPECT_EQ(Messages::heading(m["Panel_FloatingMessage"]), "old heading") << "another type does not stand in";
    EXPECT_FALSE(fallback("NoSuchPanel", "four"));
    m.show("NoSuchPanel", "five", "");
    // Asking for an unknown name must not add an entry for it.
    EXPECT_EQ(m.system->VANTAUIPanelDictionary.size(), 3u);
    EXPECT_EQ(VantaMessagingSystem::Instance.get().get(), m.system);
}

TEST(MessagingSystem, PanelsAreFoundInactiveOnesIncludedAndASecondPanelOfANameIsLeftOut) {
    Sim sim;
    GameObject* canvas = sim.object("MessagesCanvas");
    canvas->add_component<ui::Canvas>();
    auto* system = canvas->add_component<VantaMessagingSystem>();
    GameObject* group = canvas->create_child("Side");
    // This panel sits one level deeper than the others, so the search has to go below the canvas's
    // direct children. It also comes before its namesake in the hierarchy, which makes it the one
    // that is kept.
    VANTAUIPanel* first = panel(group, {"Panel_Ok_Cross"});
    VANTAUIPanel* asleep = panel(canvas, {"Panel_FloatingMessage"});
    // Switched off before the first step, so its own set-up has not run by the time the system
    // collects the panels.
    asleep->game_object()->set_active(false);
    panel(canvas, {"Panel_Ok_Cross"});
    sim.step();
    ASSERT_EQ(system->VANTAUIPanelDictionary.size(), 2u);
    EXPECT_EQ(system->panel("Panel_Ok_Cross"), first);
    EXPECT_TRUE(sim.logged("Message panel \"Panel_Ok_Cross\" is there twice; the first one is used"));
    // A panel that never ran its first frame is set up when first shown, and stays shown.
    system->showPanel("Panel_FloatingMessage", {}, "Hello", "", -1, ShowAnimationType::none, {}, 0, false);
    sim.run_for(1.1);
    EXPECT_EQ(asleep->messageState, VANTAMessageState::showing);
    // Set-up normally ends with the panel switched off. Here it runs as part of the show, and must
    // not undo it.
    EXPECT_TRUE(asleep->game_object()->active_self());
    EXPECT_EQ(Messages::heading(asleep), "Hello");
}

// The shake is measured as the largest distance from rest over 60 frames, because a single frame
// could catch it near its starting point.
TEST(MessagePanel, EmphasisShakesPlayOnceArrivedAndEndWhereTheyBeganWhenThePanelLeaves) {
    Sim sim;
    Messages m(sim, {{}});
    VANTAUIPanel* p = m["OnScreenMessageInfo"];
    m.system->showPanel("OnScreenMessageInfo", {}, "Look", "", -1, ShowAnimationType::scale, {}, 0, false);
    sim.run_for(1.1);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        sim.step();
        widest = std::max(widest, std::abs(p->transform()->local_scale().x - 1));
    }
    EXPECT_GT(widest, 0.02f);
    // The scale strays at most 0.1 from 1; the tiny extra allows for float rounding.
    EXPECT_LE(widest, 0.1f + 1e-4f);
    p->okButton->click();
    sim.run_for(1.1);
    // Compared exactly: a hide that stopped the shake midway would leave a slightly wrong size for
    // the next show.
    EXPECT_EQ(p->transform()->local_scale(), engine::Vec3(1));

    m.system->showPanel("OnScreenMessageInfo", {}, "Look", "", -1, ShowAnimationType::position, {}, 0, false);
    sim.run_for(2);
    Vec2 off = Messages::at(p) - Vec2{960, 540};
    // The shake reaches up to 10 on each axis, so the farthest corner is 10 x sqrt(2), about 14.1,
    // away; 1 more is allowed as tolerance.
    EXPECT_LE(glm::length(off), 10 * std::sqrt(2.0f) + 1);
    p->okButton->click();
    sim.run_for(1.1);
    EXPECT_EQ(Messages::at(p), p->initialPosition) << "back to its hidden place, shake and all";
}

namespace {

// Parsing is told not to throw, so a missing or malformed file gives a discarded value, which the
// caller's is_array check turns into a test failure. The ordered type keeps the keys as the file
// has them, and their order counts when two objects are compared.
nlohmann::ordered_json read_json(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::ordered_json::parse(text.str(), nullptr, false);
}

}  // namespace

// The start scene carries the message panels of its fragment; loaded, they are all registered, hidden,
// and the menu's notice comes to the middle of the screen and stays across scene loads.
TEST(MessagingSystem, TheStartScenesPanelsAreRegisteredAndTheMenusNoticeShowsInTheMiddle) {
    Sim sim;
    const std::string file = engine::paths::asset("scenes/fragments/messages.json");
    const auto fragment = read_json(file);
    ASSERT_TRUE(fragment.is_array() && fragment.size() == 1u);
    bool carried = false;
    const auto start = read_json(engine::paths::asset("scenes/Start.json"));
    // Objects are matched by name first and then compared whole, so any difference between the two
    // copies leaves `carried` false.
    for (const auto& object : start["objects"])
        if (object["name"] == fragment[0]["name"]) carried = object == fragment[0];
    EXPECT_TRUE(carried) << "Start.json carries the fragment as it is";

    auto& rt = sim.runtime();
    // Objects are loaded between begin_building and end_building and woken afterwards, root by
    // root; the first step then lets the panels set themselves up.
    rt.begin_building();
    std::string error;
    const bool ok = engine::documents::load_scene_text(nlohmann::ordered_json{{"objects", fragment}}.dump(), file,
                                                       *rt.scenes().active(), &error);
    // Called before the result is checked, so a failed load doesn't leave the building open when
    // the test stops early.
    rt.end_building();
    ASSERT_TRUE(ok) << error;
    for (auto* root : rt.scenes().active()->root_game_objects()) rt.wake(root);
    sim.step();

    VantaMessagingSystem* system = VantaMessagingSystem::Instance.get().get();
    ASSERT_TRUE(system);
    std::vector<std::string> names;
    for (const auto& [name, p] : system->VANTAUIPanelDictionary) {
        names.push_back(name);
        EXPECT_FALSE(p->game_object()->active_self()) << name;
        EXPECT_TRUE(p->headingText) << name;
    }
    // The names are compared as a sequence, which relies on the dictionary handing them out in
    // alphabetical order.
    EXPECT_EQ(names, (std::vector<std::string>{"OnScreenMessageInfo", "Panel_FloatingMessage", "Panel_Ok_Cross",
                                               "Panel_SideMessageLeftMiddle", "Panel_SideMessageRightMiddle",
                                               "Panel_SideMessageRightMiddleWithOk"}));
    VANTAUIPanel* info = system->panel("OnScreenMessageInfo");
    ASSERT_TRUE(info->okButton && info->contentText);
    // `system` and `info` were fetched before this load and are used after it, so both objects
    // have to outlive the scene change.
    rt.scenes().load_now("Elsewhere");
    system->showPanel("OnScreenMessageInfo", {}, "Please Select A Car First", "Please Select A Car First", -1,
                      ShowAnimationType::none, {}, 0, false);
    sim.run_for(1);
    EXPECT_EQ(info->messageState, VANTAMessageState::showing);
    EXPECT_EQ(Messages::at(info), (Vec2{960, 540}));
    std::vector<std::string> shown;
    for (const auto& t : ui::UiSystem::current().visible_texts()) shown.push_back(t.path + ": " + t.shown);
    // The full list is compared, so a text left visible by one of the other panels would fail the
    // test as well.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "MessagesCanvas/OnScreenMessageInfo/heading: Please Select A Car First",
                         "MessagesCanvas/OnScreenMessageInfo/content: Please Select A Car First",
                         "MessagesCanvas/OnScreenMessageInfo/OK/ok: OK"}));
    ui::tap(info->okButton->game_object());
    sim.run_for(1);
    EXPECT_FALSE(info->game_object()->active_self());
}

TEST(VantaButtonExt, AClickPlaysItsOwnSoundAfterTheListeners) {
    Sim sim;
    auto* global = sim.add<GlobalSoundManager>("GlobalSoundManager");
    // Both slots get a source that doesn't start by itself, so a playing effect source can only be
    // the result of a click.
    for (auto* slot : {&global->audioSource, &global->effectAudioSource}) {
        auto* s = sim.object("source")->add_component<engine::AudioSource>();
        s->set_play_on_awake(false);
        *slot = s;
    }
    GameObject* canvas = sim.object("Canvas");
    canvas->add_component<ui::Canvas>();
    auto* b = canvas->create_child("Play")->add_component<VantaButtonExt>();
    bool heard = false;
    // Written anew on each click, so the value checked at the end belongs to the second click, the
    // one with a sound. It is true only if the effect source was still silent when the listener
    // ran.
    b->on_click.add_listener([&] { heard = !global->effectAudioSource->is_playing(); });
    sim.step();
    b->click();
    EXPECT_FALSE(global->effectAudioSource->is_playing()) << "no sound of its own: silent";
    b->btnSound = engine::audio::clip("click", 0.2);
    b->click();
    EXPECT_TRUE(heard) << "the listeners ran before the sound";
    EXPECT_TRUE(global->effectAudioSource->is_playing());
}
