#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiFixture.hpp"
#include "engine/input/Input.hpp"
#include "engine/media/Camera.hpp"
#include "engine/packages/controls/OnScreenControls.hpp"
#include "engine/packages/controls/PhysicsRaycaster.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/packages/controls/UiPointerDriver.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiSystem.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::testing::Sim;
namespace ui = engine::ui;
namespace input = engine::input;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// A window-sized canvas whose pointer comes from engine::input, as in the program.
struct Screen {
    Sim sim;
    engine::UiPointerDriver driver{sim.runtime()};
    GameObject* canvas = nullptr;

    Screen() {
        canvas = sim.object("Canvas");
        canvas->add_component<ui::Canvas>()->set_reference_resolution({kWidth, kHeight});
        ui::UiSystem::current().set_screen(kWidth, kHeight);
    }

    // An image anchored at the canvas's lower-left corner (units = pixels here).
    GameObject* box(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
        return uitest::widget<ui::Image>(parent, name, pos, size)->game_object();
    }

    // The pointer in the window's pixels: y counts down from the top of the picture.
    void move(Vec2 p) {
        input::feed_pointer_move(p.x, kHeight - p.y);
        sim.step();
    }
    void press(Vec2 p) {
        input::feed_pointer_move(p.x, kHeight - p.y);
        input::feed_pointer_button(0, true);
        sim.step();
    }
    void release() {
        input::feed_pointer_button(0, false);
        sim.step();
    }
    void drag(Vec2 from, Vec2 to, int steps = 5) {
        press(from);
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
        release();
    }
};

}  // namespace

TEST(PointerFromInput, ASliderDraggedByTheMouseFollowsIt) {
    Screen s;
    GameObject* sgo = s.box(s.canvas, "Volume", {200, 300}, {400, 30});
    auto* slider = sgo->add_component<ui::Slider>();
    s.sim.step();
    s.drag({250, 315}, {500, 315});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    s.drag({500, 315}, {100, 600});  // past the start: the minimum
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST(PointerFromInput, AScrollViewScrollsByDragAndByTheWheel) {
    Screen s;
    GameObject* view = s.box(s.canvas, "List", {100, 100}, {300, 200});
    auto* scroll = view->add_component<ui::ScrollRect>();
    GameObject* content = view->create_child("Content");
    auto* crt = content->add_component<ui::RectTransform>();
    crt->set_anchor_min({0, 1});
    crt->set_anchor_max({1, 1});
    crt->set_pivot({0.5f, 1});
    crt->set_size_delta({0, 1000});
    scroll->set_content(crt);
    scroll->set_horizontal(false);
    scroll->set_scroll_sensitivity(20);
    s.sim.step();
    s.drag({200, 150}, {200, 350});  // 200 up of 800 free
    EXPECT_NEAR(scroll->vertical_normalized_position(), 0.75f, 1e-4);
    EXPECT_NEAR(ui::screen_box(content)->rect.y1, 500, 1e-3);
    s.move({200, 200});
    input::feed_wheel(1);  // towards the top again
    s.sim.step();
    EXPECT_NEAR(scroll->vertical_normalized_position(), 0.95f, 1e-4);
    input::feed_wheel(-3);  // outside the view: nothing
    input::feed_pointer_move(900, 100);
    s.sim.step();
    EXPECT_NEAR(scroll->vertical_normalized_position(), 0.95f, 1e-4);
}

TEST(PointerFromInput, TheMouseHoldsAVirtualButtonAndDragsATouchPad) {
    Screen s;
    auto* jump = s.box(s.canvas, "Jump", {1100, 100}, {120, 120})->add_component<engine::VirtualButton>();
    jump->button_name = "Jump";
    auto* pad = s.box(s.canvas, "Look", {50, 50}, {300, 300})->add_component<engine::TouchPad>();
    pad->horizontal_axis = "Mouse X1";
    pad->vertical_axis = "Mouse Y1";
    pad->sensitivity = 0.1f;
    s.sim.step();

    // The game sees the press from the next frame on, as it sees a key.
    s.press({1160, 160});
    s.sim.step();
    EXPECT_TRUE(input::button_held("Jump"));
    EXPECT_TRUE(jump->held());
    s.release();
    s.sim.step();
    EXPECT_FALSE(input::button_held("Jump"));

    // A drag over the pad moves its axes by the pixels moved.
    s.press({200, 200});
    s.move({230, 200});  // the drag begins
    s.move({260, 180});
    s.sim.step();
    EXPECT_TRUE(pad->dragging());
    EXPECT_NEAR(input::axis("Mouse X1"), 3.0f, 1e-4);
    EXPECT_NEAR(input::axis("Mouse Y1"), -2.0f, 1e-4);
    s.release();
    EXPECT_FALSE(pad->dragging());
}

// A camera with a physics raycaster ten metres in front of a box on a turntable: where no widget is
// in the way, the pointer's events reach the turntable above the box, so a drag over the box feeds
// the turntable's pad; a widget in front of the box keeps the press to itself.
TEST(PointerFromInput, ADragOverAColliderTheCameraSeesReachesTheObjectAboveIt) {
    Screen s;
    GameObject* eye = s.sim.object("Camera");
    eye->transform()->set_position({0, 0, -10});
    eye->add_component<engine::Camera>()->set_pixel_size(kWidth, kHeight);
    auto* raycaster = eye->add_component<engine::PhysicsRaycaster>();
    GameObject* turntable = s.sim.object("Turntable");
    auto* pad = turntable->add_component<engine::TouchPad>();
    pad->horizontal_axis = "Horizontal";
    auto* trigger = turntable->add_component<ui::EventTrigger>();
    std::vector<std::string> heard;
    using T = ui::EventTriggerType;
    for (auto [type, name] : {std::pair{T::PointerDown, "down"}, {T::Drag, "drag"}, {T::EndDrag, "end"}})
        trigger->add_listener(type, [&heard, n = name](const ui::PointerEventData&) { heard.push_back(n); });
    GameObject* box = turntable->create_child("Box");
    box->add_component<engine::BoxCollider>()->size = {2, 2, 2};
    s.sim.step();
    auto& events = ui::UiSystem::current().events();

    s.press({640, 360});
    EXPECT_EQ(events.hovered(), box);
    EXPECT_FALSE(events.over_widget());
    s.move({670, 360});  // the drag begins
    s.move({720, 360});
    s.sim.step();
    EXPECT_NEAR(input::axis("Horizontal"), 5.0f, 1e-4) << "the pad's part: 50 pixels times 0.1";
    s.release();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "drag", "drag", "end"}));

    // Beside the box there is nothing; in front of it a widget takes the press.
    heard.clear();
    s.press({100, 360});
    s.release();
    GameObject* panel = s.box(s.canvas, "Panel", {540, 260}, {200, 200});
    s.sim.step();
    s.press({640, 360});
    EXPECT_EQ(events.hovered(), panel);
    EXPECT_TRUE(events.over_widget());
    s.release();
    // Without the raycaster the world takes no events.
    panel->set_active(false);
    raycaster->set_enabled(false);
    s.press({640, 360});
    s.release();
    EXPECT_TRUE(heard.empty());
}

// A press on a widget is the widget's: the key map's buttons on that mouse button (the attack on
// Mouse0) do not see it, to its release, though the pointer itself is held; a press beside every
// widget is the game's, also when it is dragged over one.
TEST(PointerFromInput, APressOnAWidgetDoesNotReachTheKeyMapsMouseButtons) {
    Screen s;
    s.box(s.canvas, "Pause", {20, 620}, {80, 80});
    s.sim.step();

    s.press({60, 660});
    EXPECT_FALSE(input::button_down("MeeleButton"));
    s.sim.step();
    EXPECT_FALSE(input::button_held("MeeleButton"));
    EXPECT_TRUE(input::pointer().held[0]);
    s.release();
    EXPECT_FALSE(input::button_up("MeeleButton"));
    s.sim.step();

    s.press({640, 360});
    EXPECT_TRUE(input::button_down("MeeleButton"));
    s.move({60, 660});
    EXPECT_TRUE(input::button_held("MeeleButton")) << "pressed beside the widgets";
    s.release();
    EXPECT_TRUE(input::button_up("MeeleButton"));

    // Pressed and let go between two frames on the widget: still the widget's.
    input::feed_pointer_move(60, kHeight - 660);
    input::feed_pointer_button(0, true);
    input::feed_pointer_button(0, false);
    s.sim.step();
    EXPECT_FALSE(input::button_down("MeeleButton"));
    EXPECT_FALSE(input::button_up("MeeleButton"));
    s.sim.step();
    s.press({640, 360});
    EXPECT_TRUE(input::button_down("MeeleButton")) << "the next press is the game's again";
}
