/*
 * Feeds pointer calls, key presses and code presses to the on-screen controls and reads the
 * outcome through engine::input or the widget they act on. Input is fed between frames and
 * sim.step() delivers it, so a down, an up or an axis value is checked right after the step that
 * brings it. The key hint differs: it writes its text when enabled and needs no frame.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/packages/controls/OnScreenControls.hpp"
#include "engine/core/Registry.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

using engine::Vec2;
using engine::input::Key;
using Sim = engine::testing::Sim;

TEST(VirtualButton, PointerOrCodeHoldsTheNamedButtonUntilReleasedOrDisabled) {
    Sim sim;
    auto* button = sim.add<engine::VirtualButton>("Attack");
    button->button_name = "MeeleButton";
    button->on_pointer_down({});
    sim.step();
    EXPECT_TRUE(engine::input::button_down("MeeleButton"));
    EXPECT_TRUE(button->held());
    button->on_pointer_up({});
    sim.step();
    EXPECT_TRUE(engine::input::button_up("MeeleButton"));

    button->press(true);
    sim.step();
    // No on_pointer_up follows here, so disabling has to release the button by itself. Otherwise
    // the name would stay held with nothing left on screen to let it go.
    button->game_object()->set_active(false);  // a panel hides the button under a finger
    sim.step();
    EXPECT_FALSE(engine::input::button_held("MeeleButton")) << "a hidden button is not left held";
    EXPECT_TRUE(engine::input::button_up("MeeleButton"));
}

TEST(VirtualButton, ShowsHeldWhenItsKeyIsHeld) {
    Sim sim;
    auto* button = sim.add<engine::VirtualButton>("Run");
    button->button_name = "Run";
    engine::input::feed_key(Key::LeftShift, true);
    sim.step();
    // held() follows the named button, whatever holds it, here the left shift key. pressed() stays
    // false because neither a pointer nor code pressed the control itself.
    EXPECT_TRUE(button->held());
    EXPECT_FALSE(button->pressed());
}

TEST(TouchPad, DragMovesItsAxesForOneFrameThenRests) {
    Sim sim;
    auto* pad = sim.add<engine::TouchPad>("Pad");
    pad->horizontal_axis = "Mouse X1";
    pad->vertical_axis = "Steer";
    pad->sensitivity = 0.5f;
    sim.step();
    pad->on_pointer_down({});
    engine::ui::PointerEventData d;
    d.delta = {4, -2};
    pad->on_drag(d);
    pad->on_drag(d);  // two moves between the same frames add up
    sim.step();
    // Each drag adds its delta times the sensitivity: 4 * 0.5 twice makes 4, and -2 * 0.5 twice
    // makes -2.
    EXPECT_FLOAT_EQ(engine::input::axis("Mouse X1"), 4);
    EXPECT_FLOAT_EQ(engine::input::axis("Steer"), -2);
    EXPECT_TRUE(pad->dragging());
    sim.step();
    EXPECT_FLOAT_EQ(engine::input::axis("Mouse X1"), 0) << "held still, the pad reads 0";
    pad->on_drag(d);
    // The release comes before the step that delivers the drag, so the pending -2 * 0.5 = -1 must
    // outlive it. The axis returns to 0 one frame later.
    pad->on_pointer_up({});
    sim.step();
    EXPECT_FLOAT_EQ(engine::input::axis("Steer"), -1) << "the last movement still counts";
    EXPECT_FALSE(pad->dragging());
    sim.step();
    EXPECT_FLOAT_EQ(engine::input::axis("Steer"), 0);
}

TEST(OnScreenControls, ScenesNameThem) {
    // The lookup is by string, so a renamed or unregistered class would still compile and show up
    // as a null here.
    EXPECT_NE(engine::registry::find("VirtualButton"), nullptr);
    EXPECT_NE(engine::registry::find("TouchPad"), nullptr);
    EXPECT_NE(engine::registry::find("KeyHintText"), nullptr);
    EXPECT_NE(engine::registry::find("ButtonShortcut"), nullptr);
}

// A hint names the keys bound when it is shown: buttons, an axis's two ends, the pointer's button
// for a button without a key, nothing for a name the key map lacks; an edited map shows next time.
TEST(KeyHintText, NamesTheKeysBoundNowWheneverItIsShown) {
    Sim sim;
    auto* text = sim.object("Hint")->add_component<engine::ui::Text>();
    // The axis ends are ordered to spell WASD. {Nothing} has no binding and vanishes, while the
    // last brace is never closed, so it is plain text and stays.
    text->set_text("{Vertical+}{Horizontal-}{Vertical-}{Horizontal+} to move, {Transform} to change, {Nothing}{ to keep");
    auto* hint = text->game_object()->add_component<engine::KeyHintText>();
    hint->on_enable();
    EXPECT_EQ(text->text(), "WASD to move, T to change, { to keep");
    auto map = engine::input::KeyMap::defaults();
    for (auto& b : map.buttons)
        if (b.name == "Transform") b.sources = {{engine::input::Source::Kind::Mouse, 1}};
    engine::input::set_key_map(map);
    // Turning the object off and on enables the hint again, which makes it read the edited map.
    // The sources were replaced, not added to, so T is gone from the text.
    text->game_object()->set_active(false);
    text->game_object()->set_active(true);
    EXPECT_EQ(text->text(), "WASD to move, Right Mouse Button to change, { to keep");
}

// The key of a shortcut clicks its button while the button can be used, once a press.
TEST(ButtonShortcut, ItsKeyClicksTheButtonWhileItCanBeUsed) {
    Sim sim;
    auto* button = sim.object("Interact")->add_component<engine::ui::Button>();
    button->game_object()->add_component<engine::ButtonShortcut>()->button_name = "Interact";
    int clicks = 0;
    button->on_click.add_listener([&] { ++clicks; });
    sim.step();
    engine::input::feed_key(Key::F, true);
    sim.frames(3);
    EXPECT_EQ(clicks, 1) << "held down, one click";
    engine::input::feed_key(Key::F, false);
    sim.step();
    button->set_interactable(false);
    engine::input::feed_key(Key::F, true);
    sim.step();
    // The key is let go before the next attempt. A key still held is no new press, so the hidden
    // button would then get no click for the wrong reason.
    engine::input::feed_key(Key::F, false);
    button->set_interactable(true);
    button->game_object()->set_active(false);
    sim.step();
    engine::input::feed_key(Key::F, true);
    sim.step();
    EXPECT_EQ(clicks, 1) << "neither a button that cannot be used nor a hidden one";
}
