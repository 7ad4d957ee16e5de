/*
 * Drives the UI with made-up pointer frames and checks what buttons, sliders, scroll views,
 * scrollbars, input fields, event triggers and toggles do with them. A test builds a Sim, a
 * Pointer on it and a canvas of widgets, steps once, then plays moves, presses, holds and releases
 * in screen pixels. Pointer hands each frame to the event system and then steps the simulation, so
 * the expectations read the state after a whole frame. The sequence matters: a press has to come
 * before the holds and the release that belong to it.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

using engine::testing::Sim;
using namespace uitest;

namespace {

// Feeds the pointer frame by frame, as the window does.
struct Pointer {
    // Kept by reference, so the Sim must outlive the Pointer; the tests declare it first.
    Sim& sim;
    // Looked up once, when the Pointer is made, and used for all its frames. A Pointer therefore
    // belongs to the UI system that was current at that moment and must not be carried over to
    // another Sim.
    ui::EventSystem& events = ui::UiSystem::current().events();

    // The events go in before the step, so whatever they change is already in place when the frame
    // runs.
    void frame(ui::PointerFrame f) {
        events.process(f);
        sim.step();
    }
    // With the defaults this is a pointer that only hovers. The flags follow a button's life: the
    // press frame has down and held, later frames held alone, and the last one up alone.
    static ui::PointerFrame at(Vec2 p, bool down = false, bool held = false, bool up = false) {
        ui::PointerFrame f;
        f.position = p;
        f.down = down;
        f.held = held;
        f.up = up;
        return f;
    }
    void move(Vec2 p) { frame(at(p)); }
    void press(Vec2 p) { frame(at(p, true, true)); }
    void hold(Vec2 p) { frame(at(p, false, true)); }
    void release(Vec2 p) { frame(at(p, false, false, true)); }
    // Goes from press to release in equal steps. From x 120 to 280 with 4 steps the holds are at
    // 160, 200, 240 and 280, so the last hold is already at the target and the release adds no
    // movement of its own. The cast keeps the division from being done in integers, which would
    // give 0 for all but the last step.
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        press(from);
        for (int i = 1; i <= steps; ++i) hold(from + (to - from) * (static_cast<float>(i) / steps));
        release(to);
    }
    void wheel(Vec2 p, float notches) {
        ui::PointerFrame f = at(p);
        f.wheel = notches;
        frame(f);
    }
};

// The listener holds clicks by reference, so the caller's counter must live as long as the button
// can be clicked. The image gives the button its 200 x 80 area, and pos is its lower-left corner.
ui::Button* button(GameObject* parent, const char* name, Vec2 pos, int& clicks) {
    auto* image = widget<ui::Image>(parent, name, pos, {200, 80});
    auto* b = image->game_object()->add_component<ui::Button>();
    b->on_click.add_listener([&clicks] { ++clicks; });
    // A label over it, as buttons have: presses on it reach the button.
    auto* label = image->game_object()->create_child("Label")->add_component<ui::Text>();
    label->set_text("OK");
    return b;
}

}  // namespace

// The button covers x 100 to 300 and y 100 to 180, so (150, 130) is on it while (500, 500) and
// (600, 600) are off it.
TEST(PointerEvents, AButtonClicksWhenLetGoOverItAndShowsItsStateColours) {
    Sim sim;
    Pointer p{sim};
    GameObject* c = canvas(sim);
    int clicks = 0;
    ui::Button* b = button(c, "Yes", {100, 100}, clicks);
    auto* image = b->get_component<ui::Image>();
    sim.step();
    const auto& colors = b->colors();

    p.move({500, 500});
    EXPECT_EQ(image->tint(), colors.normal_color);
    p.move({150, 130});
    EXPECT_EQ(image->tint(), colors.highlighted_color);
    p.press({150, 130});
    EXPECT_EQ(image->tint(), colors.pressed_color);
    p.release({150, 130});
    EXPECT_EQ(clicks, 1);
    // The pointer has not left the button, so the tint returns to highlighted and not to normal.
    EXPECT_EQ(image->tint(), colors.highlighted_color);

    // Pressed, then let go elsewhere: no click.
    p.press({150, 130});
    p.hold({600, 600});
    p.release({600, 600});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), colors.normal_color);

    // A button that cannot be used shows it and does not click.
    b->set_interactable(false);
    // The pointer comes back over the button here, yet the disabled colour wins over the
    // highlighted and pressed ones.
    p.press({150, 130});
    p.release({150, 130});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), colors.disabled_color);
}

// Each round builds its own Sim, so the clicks and the cover of one case cannot reach the other.
TEST(PointerEvents, APanelThatDoesNotBlockLetsThePressThroughAndOneThatBlocksDoesNot) {
    for (bool blocks : {true, false}) {
        SCOPED_TRACE(blocks ? "blocking" : "not blocking");
        Sim sim;
        Pointer p{sim};
        GameObject* c = canvas(sim);
        int clicks = 0;
        button(c, "Under", {100, 100}, clicks);
        // Made after the button under the same parent, it lies on top, and it fills the whole
        // canvas. The press at (150, 130) therefore meets the cover first.
        GameObject* cover = widget<ui::Image>(c, "Cover", {0, 0}, {1280, 720})->game_object();
        // The group decides whether the cover's image stops the pointer: if it blocks, the button
        // beneath hears nothing; if not, it gets the click.
        cover->add_component<ui::CanvasGroup>()->set_blocks_raycasts(blocks);
        sim.step();
        p.press({150, 130});
        p.release({150, 130});
        EXPECT_EQ(clicks, blocks ? 0 : 1);
    }
}

// The bar spans x 100 to 500 and the range is 0 to 10, so the value is (x - 100) / 400 * 10.
TEST(PointerEvents, DraggingASliderSetsTheValueUnderThePointerAndMovesItsFill) {
    Sim sim;
    Pointer p{sim};
    GameObject* c = canvas(sim);
    GameObject* sgo = box(c, "Volume", {100, 100}, {400, 40});
    widget<ui::Image>(sgo, "Background", {0, 0}, {400, 40});
    GameObject* area = box(sgo, "Fill Area", {0, 0}, {400, 40});
    auto* fill = area->create_child("Fill")->add_component<ui::RectTransform>();
    fill->game_object()->add_component<ui::Image>();
    // With no size of its own the fill is exactly as large as its anchors make it, so moving the
    // upper anchor is enough to show the value.
    fill->set_size_delta({0, 0});
    auto* slider = sgo->add_component<ui::Slider>();
    slider->set_fill_rect(fill);
    slider->set_max_value(10);
    std::vector<float> heard;
    // Added after the range is set, so heard holds only what the pointer causes.
    slider->on_value_changed.add_listener([&](float v) { heard.push_back(v); });
    sim.step();

    p.press({200, 120});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    for (float x : {300.0f, 400.0f, 700.0f}) p.hold({x, 120});  // past the end: the maximum
    EXPECT_FLOAT_EQ(slider->value(), 10);
    p.hold({350, 300});  // off the bar vertically: the value follows x
    p.release({350, 300});
    EXPECT_FLOAT_EQ(slider->value(), 6.25f);
    EXPECT_FLOAT_EQ(fill->anchor_max().x, 0.625f);
    // At 0.625 the fill ends at 100 + 250 = 350, right under the pointer. The local name hides the
    // fixture's box function for the rest of the test.
    auto box = ui::screen_box(fill->game_object());
    EXPECT_FLOAT_EQ(box->rect.x1, 100 + 0.625f * 400);
    // Only the ends are compared; the holds between also report 5, 7.5 and 10.
    EXPECT_EQ(heard.front(), 2.5f);
    EXPECT_EQ(heard.back(), 6.25f);

    slider->set_interactable(false);
    p.drag({120, 120}, {480, 120});
    EXPECT_FLOAT_EQ(slider->value(), 6.25f);
}

// The view covers y 100 to 300. The content hangs 600 down from its top, so 400 of it is free
// travel; position 1 is the top and 0 the bottom.
TEST(PointerEvents, AScrollViewFollowsTheDragAndTheWheelAndADragOverAButtonIsNoClick) {
    Sim sim;
    Pointer p{sim};
    GameObject* c = canvas(sim);
    GameObject* sgo = widget<ui::Image>(c, "List", {100, 100}, {300, 200})->game_object();
    auto* scroll = sgo->add_component<ui::ScrollRect>();
    // Content 600 high, anchored to the top of the view.
    GameObject* content = sgo->create_child("Content");
    auto* crt = content->add_component<ui::RectTransform>();
    crt->set_anchor_min({0, 1});
    crt->set_anchor_max({1, 1});
    crt->set_pivot({0.5f, 1});
    // The anchors already span the view's width, so 0 adds nothing to it, while 600 is the full
    // height because both anchors have the same y.
    crt->set_size_delta({0, 600});
    int clicks = 0;
    // Row0 takes the top 80 units of the content, y 220 to 300 on the screen, so the drag from y
    // 250 starts on it.
    ui::Button* first = button(content, "Row0", {0, 520}, clicks);
    scroll->set_content(crt);
    scroll->set_horizontal(false);
    scroll->set_movement_type(ui::MovementType::Clamped);
    sim.step();
    EXPECT_FLOAT_EQ(scroll->vertical_normalized_position(), 1);
    EXPECT_FLOAT_EQ(ui::screen_box(content)->rect.y1, 300) << "the top of the content at the top of the view";

    // Dragging 100 pixels up, starting on the first row's button: the list moves a quarter of its
    // free travel (600 - 200) and the button does not click.
    p.drag({200, 250}, {200, 350});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(scroll->vertical_normalized_position(), 0.75f, 1e-4);
    EXPECT_NEAR(ui::screen_box(content)->rect.y1, 400, 1e-3);
    EXPECT_NEAR(ui::screen_box(first->game_object())->rect.y0, 320, 1e-3);

    // The wheel moves the position by its sensitivity; clamped at the end.
    scroll->set_scroll_sensitivity(10);
    // A negative notch goes towards the bottom: the position falls from 0.75 to 0.65.
    p.wheel({200, 200}, -1);
    EXPECT_NEAR(scroll->vertical_normalized_position(), 0.65f, 1e-4);
    // 750 pixels up is far more than the 260 still free (0.65 * 400), so the clamped view stops at
    // 0. The pointer also leaves the view on the way and is still followed.
    p.drag({200, 150}, {200, 900}, 6);
    EXPECT_FLOAT_EQ(scroll->vertical_normalized_position(), 0);
    EXPECT_NEAR(ui::screen_box(content)->rect.y0, 100, 1e-3) << "the bottom of the content at the bottom";
}

// The track runs from x 100 to 500, and the handle's left edge is at 100 + value * 320.
TEST(PointerEvents, AScrollbarsHandleFollowsTheDragWhereItWasTakenAndAPressBesideItPages) {
    Sim sim;
    Pointer p{sim};
    GameObject* c = canvas(sim);
    GameObject* bgo = widget<ui::Image>(c, "Scrollbar", {100, 100}, {400, 40})->game_object();
    GameObject* area = box(bgo, "Sliding Area", {0, 0}, {400, 40});
    GameObject* h = area->create_child("Handle");
    auto* handle = h->add_component<ui::RectTransform>();
    handle->set_size_delta({0, 0});
    h->add_component<ui::Image>();
    auto* bar = bgo->add_component<ui::Scrollbar>();
    bar->set_handle_rect(handle);
    bar->set_size(0.2f);  // 80 pixels of handle, 320 of travel
    sim.step();

    // Taken 20 pixels into the handle and dragged 160 pixels right: half the travel.
    p.drag({120, 120}, {280, 120});
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4);
    EXPECT_NEAR(ui::screen_box(h)->rect.x0, 100 + 160, 1e-3);
    // A press right of the handle moves it a page towards the pointer; the handle stays put under it.
    p.press({480, 120});
    p.release({480, 120});
    // A page is the bar's size: 0.5 + 0.2. The handle now covers x 324 to 404, so the next press
    // at 110 is left of it and pages back by the same amount.
    EXPECT_NEAR(bar->value(), 0.7f, 1e-4);
    p.press({110, 120});
    p.release({110, 120});
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4);

    bar->set_interactable(false);
    // At 0.5 the handle covers x 260 to 340, so this drag does start on it and would move it if
    // the bar could be used.
    p.drag({270, 120}, {400, 120});
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4);
}

// The field covers x 100 to 500 and y 100 to 160. Typing is sent with the pointer at (900, 600),
// outside it, which shows that text goes to the focused field and not to what is under the
// pointer.
TEST(PointerEvents, AnInputFieldTakesTheFocusByTapTypingAndLosesItByAPressElsewhere) {
    Sim sim;
    Pointer p{sim};
    GameObject* c = canvas(sim);
    auto* bg = widget<ui::Image>(c, "Name", {100, 100}, {400, 60});
    auto* text = widget<ui::Text>(bg->game_object(), "Text", {0, 0}, {400, 60});
    auto* field = bg->game_object()->add_component<ui::InputField>();
    field->set_text_component(text);
    field->set_character_limit(8);
    field->set_content_type(ui::ContentType::Name);
    std::vector<std::string> ended;
    field->on_end_edit.add_listener([&](std::string s) { ended.push_back(s); });
    sim.step();

    ui::PointerFrame typing = Pointer::at({900, 600});
    typing.text = "Rex";
    p.frame(typing);
    EXPECT_EQ(field->text(), "") << "no focus, no typing";

    p.press({150, 130});
    p.release({150, 130});
    EXPECT_TRUE(field->is_focused());
    EXPECT_EQ(ui::UiSystem::current().events().focused(), field);
    p.frame(typing);
    typing.text = " 9 Titan";  // the digit does not suit a name; the limit cuts the rest
    p.frame(typing);
    // Only one of the two spaces around the refused 9 is kept, so "Rex " and "Tita" make up the
    // eight characters.
    EXPECT_EQ(field->text(), "Rex Tita");
    EXPECT_EQ(text->text(), "Rex Tita");
    // A new frame, because typing still carries its text and would enter it again.
    ui::PointerFrame back = Pointer::at({900, 600});
    back.backspace = true;
    p.frame(back);
    EXPECT_EQ(field->text(), "Rex Tit");
    // The caret blinks in real time while focused.
    bool on = false, off = false;
    // Each frame sets one of the two flags, so both are set only if the caret was seen shown and
    // hidden within these 70 frames.
    for (int i = 0; i < 70; ++i) {
        sim.step();
        (text->caret_visible() ? on : off) = true;
    }
    EXPECT_TRUE(on && off);

    p.press({900, 600});
    p.release({900, 600});
    EXPECT_FALSE(field->is_focused());
    // Typing and backspace do not end the edit; losing the focus does, once, with the final text.
    EXPECT_EQ(ended, (std::vector<std::string>{"Rex Tit"}));
    sim.step();
    EXPECT_FALSE(text->caret_visible());
}

TEST(PointerEvents, AnEventTriggerHearsEnterDownUpClickAndExit) {
    Sim sim;
    Pointer p{sim};
    GameObject* c = canvas(sim);
    auto* pad = widget<ui::Image>(c, "Pad", {100, 100}, {100, 100});
    auto* trigger = pad->game_object()->add_component<ui::EventTrigger>();
    std::vector<std::string> heard;
    using T = ui::EventTriggerType;
    // The first pair fixes the element type for the braced ones after it. The name is copied into
    // the lambda as n because a structured binding cannot be captured directly in C++17.
    for (auto [type, name] : {std::pair{T::PointerEnter, "enter"}, {T::PointerDown, "down"}, {T::PointerUp, "up"},
                              {T::PointerClick, "click"}, {T::PointerExit, "exit"}})
        trigger->add_listener(type, [&heard, n = name](const ui::PointerEventData&) { heard.push_back(n); });
    sim.step();
    // The pad covers 100 to 200 both ways, so this move enters it and the one to (400, 400) leaves
    // it.
    p.move({150, 150});
    p.press({150, 150});
    p.release({150, 150});
    p.move({400, 400});
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

// Easy covers x 100 to 200 and Hard 300 to 400, so both taps at x 350 fall on Hard.
TEST(PointerEvents, ATapOnAToggleOrItsLabelFlipsItAndAGroupKeepsOneOn) {
    Sim sim;
    Pointer p{sim};
    GameObject* c = canvas(sim);
    auto* group = c->add_component<ui::ToggleGroup>();
    // The label is a child of the toggle's object, so a tap on it has to climb to the toggle.
    auto make = [&](const char* name, float x) {
        auto* bg = widget<ui::Image>(c, name, {x, 100}, {100, 100});
        auto* t = bg->game_object()->add_component<ui::Toggle>();
        auto* label = bg->game_object()->create_child("Label")->add_component<ui::Text>();
        label->set_text(name);
        t->set_group(group);
        return t;
    };
    ui::Toggle* easy = make("Easy", 100);
    ui::Toggle* hard = make("Hard", 300);
    // Easy goes on first, so Hard is not the last one on when it is switched off.
    easy->set_is_on(true);
    hard->set_is_on(false);
    sim.step();
    p.press({350, 150});
    p.release({350, 150});
    EXPECT_TRUE(hard->is_on());
    EXPECT_FALSE(easy->is_on());
    // A second tap would normally flip Hard off, but the group then would have none on.
    p.press({350, 150});
    p.release({350, 150});
    EXPECT_TRUE(hard->is_on()) << "the last one on stays on";
}
