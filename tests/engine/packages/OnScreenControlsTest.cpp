#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/packages/controls/OnScreenControls.hpp"
#include "engine/core/Registry.hpp"
#include "engine/testing/Sim.hpp"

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
    EXPECT_FLOAT_EQ(engine::input::axis("Mouse X1"), 4);
    EXPECT_FLOAT_EQ(engine::input::axis("Steer"), -2);
    EXPECT_TRUE(pad->dragging());
    sim.step();
    EXPECT_FLOAT_EQ(engine::input::axis("Mouse X1"), 0) << "held still, the pad reads 0";
    pad->on_drag(d);
    pad->on_pointer_up({});
    sim.step();
    EXPECT_FLOAT_EQ(engine::input::axis("Steer"), -1) << "the last movement still counts";
    EXPECT_FALSE(pad->dragging());
    sim.step();
    EXPECT_FLOAT_EQ(engine::input::axis("Steer"), 0);
}

TEST(OnScreenControls, ScenesNameThem) {
    EXPECT_NE(engine::registry::find("VirtualButton"), nullptr);
    EXPECT_NE(engine::registry::find("TouchPad"), nullptr);
}
