/*
 * Drives the shop, the unlock popup, the countdown panel, the unlock timer and the turntable one
 * at a time, each on objects built by hand instead of a loaded scene. The fixtures wire a
 * component's fields first and let it run afterwards, either by stepping the Sim or by switching
 * its object on. The tests then press buttons, call methods or advance the simulated clock, and
 * read the result from active flags, texts and angles. Expected times sit slightly to one side of
 * a whole second, so that a frame more or less does not decide the outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progress/GarageRotationScript.hpp"
#include "game/progress/ShopScript.hpp"
#include "game/progress/TimerForUnlocking.hpp"
#include "game/progress/UnlockCharacterPanel.hpp"
#include "game/progress/UnlockItemManager.hpp"

using engine::GameObject;
using engine::testing::Sim;
namespace ui = engine::ui;
namespace input = engine::input;

// ---- shop

TEST(ShopScript, ItsButtonsOpenAndCloseThePanelAndOtherTypesLeaveIt) {
    Sim sim;
    auto* shop = sim.add<ShopScript>("Shop");
    shop->shopUI.shopPanel = sim.object("ShopPanel");
    shop->shopUI.shopPanel->set_active(false);
    std::vector<ui::Button*> buttons;
    // The order fixes the indices used below: buttons[0] opens, buttons[1] closes and buttons[2]
    // has the type NONE.
    for (ShopBtnType type : {ShopBtnType::OPEN, ShopBtnType::CLOSE, ShopBtnType::NONE}) {
        GameObject* o = sim.object("Button");
        buttons.push_back(o->add_component<ui::Button>());
        auto* b = o->add_component<ShopButton>();
        b->shopBtnType = type;
        shop->shopUI.shopButtons.push_back(b);
    }
    std::vector<ShopBtnType> heard;
    // The event belongs to the class, not to this shop, and the handler writes to a local vector.
    // It therefore has to be unsubscribed before the test returns.
    auto token = ShopScript::ShopButtonClickedEvent.subscribe([&](ShopBtnType t) { heard.push_back(t); });
    sim.step();

    buttons[0]->click();
    EXPECT_TRUE(shop->shopUI.shopPanel->active_self());
    // NONE is clicked once with the panel open and once with it closed, since a toggle or a forced
    // state would pass one of the two. The event still reports both clicks.
    buttons[2]->click();
    EXPECT_TRUE(shop->shopUI.shopPanel->active_self());
    buttons[1]->click();
    EXPECT_FALSE(shop->shopUI.shopPanel->active_self());
    buttons[2]->click();
    EXPECT_FALSE(shop->shopUI.shopPanel->active_self());
    EXPECT_EQ(heard, (std::vector<ShopBtnType>{ShopBtnType::OPEN, ShopBtnType::NONE, ShopBtnType::CLOSE,
                                               ShopBtnType::NONE}));
    ShopScript::ShopButtonClickedEvent.unsubscribe(token);
}

// ---- car unlock popup

namespace {

// A popup with its panels, items and one fill bar for each kind. Cars and robots differ in number,
// four against three, so a mix-up of the two lists shows in the compared vectors.
struct Popup {
    UnlockItemManager* manager = nullptr;
    explicit Popup(Sim& sim, int cars = 4, int robots = 3) {
        GameObject* root = sim.object("UnlockItemManager");
        manager = root->add_component<UnlockItemManager>();
        // The loop goes over the addresses of the manager's fields, so assigning through slot
        // fills the field itself.
        for (auto* slot : {&manager->carPanel, &manager->robotPanel, &manager->rootPanel, &manager->allItemsPanel})
            *slot = root->create_child("Panel");
        for (int k = 0; k < cars; ++k) manager->allCars.push_back(root->create_child("Car" + std::to_string(k)));
        for (int k = 0; k < robots; ++k)
            manager->allRobots.push_back(root->create_child("Robot" + std::to_string(k)));
        manager->carFillBarA = root->create_child("Bar")->add_component<ui::Image>();
        manager->robotFillBarD = root->create_child("Bar")->add_component<ui::Image>();
        // The step comes last so that the manager's first frame finds every field above already
        // set.
        sim.step();
    }
    // Gives the active flags in list order, so one comparison checks both the item that is on and
    // those that must be off.
    static std::vector<bool> active(const std::vector<engine::Ref<GameObject>>& objects) {
        std::vector<bool> out;
        for (const auto& o : objects) out.push_back(o->active_self());
        return out;
    }
    bool open() const { return manager->rootPanel->active_self(); }
};

}  // namespace

// Popup switches nothing off itself, so the closed state seen here is the manager's own doing.
TEST(UnlockItemManager, StartsClosedWithEmptyBars) {
    Sim sim;
    Popup p(sim);
    EXPECT_FALSE(p.open());
    EXPECT_FALSE(p.manager->carPanel->active_self());
    EXPECT_EQ(Popup::active(p.manager->allCars), std::vector<bool>(4, false));
    EXPECT_EQ(p.manager->carFillBarA->fill_amount(), 0);
    EXPECT_EQ(p.manager->robotFillBarD->fill_amount(), 0);
}

TEST(UnlockItemManager, TurnOnCarTwoOfFourLeavesOnlyTheThirdAndNoRobot) {
    Sim sim;
    Popup p(sim);
    // A robot is turned on first so that turnOnCar has one to clear. Indices count from zero, so
    // car 2 is the third flag.
    p.manager->turnOnRobot(1);
    p.manager->turnOnCar(2);
    EXPECT_EQ(Popup::active(p.manager->allCars), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Popup::active(p.manager->allRobots), std::vector<bool>(3, false));
    p.manager->turnOnRobot(0);
    EXPECT_EQ(Popup::active(p.manager->allCars), std::vector<bool>(4, false));
    EXPECT_EQ(Popup::active(p.manager->allRobots), (std::vector<bool>{true, false, false}));
}

// Each button tells the opener its answer once and closes everything.
TEST(UnlockItemManager, EachButtonTellsItsAnswerOnceAndCloses) {
    // Holds the button handler as a member pointer, so both buttons go through the same steps and
    // differ only in the expected answer.
    struct Case {
        void (UnlockItemManager::*press)();
        bool answer;
    };
    for (const Case& c : {Case{&UnlockItemManager::unlockButtonPressed, true},
                          Case{&UnlockItemManager::backButtonPressed, false}}) {
        // A new Sim and popup for each case keep the first button's answer and state out of the
        // second.
        Sim sim;
        Popup p(sim);
        std::vector<bool> answers;
        p.manager->showCarPanelWithModel("car3", [&](bool yes) { answers.push_back(yes); });
        EXPECT_TRUE(p.open());
        EXPECT_TRUE(p.manager->carPanel->active_self());
        EXPECT_EQ(p.manager->panelState, PanelState::car);
        EXPECT_EQ(p.manager->currentItemKey, "car3");
        (p.manager->*c.press)();
        (p.manager->*c.press)();
        // The handler was pressed twice, yet the vector must hold exactly one element: the second
        // press finds no opener left to tell.
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_FALSE(p.open());
        EXPECT_EQ(p.manager->currentItemKey, "");
    }
}

// ---- countdown panel

namespace {

// The panel is built inactive because its count begins when it is shown, and by then the text it
// writes to must be in place.
struct Countdown {
    UnlockCharacterPanel* panel = nullptr;
    explicit Countdown(Sim& sim) {
        GameObject* o = sim.object("UnlockPanel");
        o->set_active(false);
        panel = o->add_component<UnlockCharacterPanel>();
        panel->msg = o->create_child("Msg")->add_component<ui::Text>();
    }
    std::string msg() const { return panel->msg->text(); }
    bool shown() const { return panel->game_object()->active_self(); }
};

}  // namespace

// Real seconds: a paused game (time scale 0) still counts down.
TEST(UnlockCharacterPanel, CountsFiveRealSecondsAndHides) {
    Sim sim;
    Countdown c(sim);
    engine::time::set_time_scale(0);
    c.panel->game_object()->set_active(true);
    EXPECT_EQ(c.msg(), "Ads Starting in 5 sec");
    // The checks fall at 1.05, 4.05 and 5.05 seconds: one second gone leaves 4, four leave 1, and
    // the fifth hides the panel.
    sim.run_for(1.05);
    EXPECT_EQ(c.msg(), "Ads Starting in 4 sec");
    sim.run_for(3.0);
    EXPECT_EQ(c.msg(), "Ads Starting in 1 sec");
    EXPECT_TRUE(c.shown());
    sim.run_for(1.0);
    EXPECT_FALSE(c.shown());
    // The counter is back at its starting value once the panel has hidden, ready for the next
    // show.
    EXPECT_EQ(c.panel->i, 5);
}

// Two whole seconds of the 2.5 have passed, so the text reads 3. After the restart the panel must
// last a full five seconds: still there at 4.5, gone at 5.1. A first count left running would hide
// it too early.
TEST(UnlockCharacterPanel, RestartsFromFiveWhenShownAgainMidCount) {
    Sim sim;
    Countdown c(sim);
    c.panel->game_object()->set_active(true);
    sim.run_for(2.5);
    EXPECT_EQ(c.msg(), "Ads Starting in 3 sec");
    c.panel->game_object()->set_active(false);
    c.panel->game_object()->set_active(true);
    EXPECT_EQ(c.msg(), "Ads Starting in 5 sec");
    sim.run_for(4.5);
    EXPECT_TRUE(c.shown());
    sim.run_for(0.6);
    EXPECT_FALSE(c.shown());
}

// Leaving after 1.5 seconds, with one tick already counted, must reset the counter and must not
// pay out. The callback only sets a local flag, which has to stay false through both offers.
TEST(UnlockCharacterPanel, NoThanksHidesAndTheNextShowStartsAtFive) {
    Sim sim;
    Countdown c(sim);
    bool rewarded = false;
    c.panel->OfferReward([&] { rewarded = true; });
    sim.run_for(1.5);
    c.panel->Nothanks();
    EXPECT_FALSE(c.shown());
    EXPECT_EQ(c.panel->i, 5);
    c.panel->OfferReward([&] { rewarded = true; });
    EXPECT_EQ(c.msg(), "Ads Starting in 5 sec");
    EXPECT_FALSE(rewarded);
}

// ---- unlock timer record

TEST(TimerForUnlocking, TheFirstRecordStaysAndLaterOnesRemoveThemselves) {
    Sim sim;
    auto* first = sim.add<TimerForUnlocking>("Timer");
    auto* second = sim.add<TimerForUnlocking>("Timer");
    // The Ref is taken while the object still exists and turns false once it is destroyed. The
    // plain pointer second must not be used after the step.
    engine::Ref<GameObject> secondObject(second->game_object());
    sim.step();
    EXPECT_EQ(TimerForUnlocking::instance.get().get(), first);
    EXPECT_FALSE(secondObject);
}

// ---- showcase rotation

TEST(GarageRotationScript, AfterAStepTheYawIsNinetyThenTurnsAtRotationSpeed) {
    Sim sim;  // 60 frames a second
    auto* turn = sim.add<GarageRotationScript>("Showcase");
    sim.run_for(1.0);
    // The slow spin is 10 degrees a second, so one second gives about 10.
    EXPECT_NEAR(turn->x, 10, 0.5);
    turn->resetRotation = true;
    sim.step();
    EXPECT_FLOAT_EQ(turn->x, 90);
    sim.run_for(0.5);
    // Half a second at 10 degrees a second adds 5 to the 90 set by the reset.
    EXPECT_NEAR(turn->x, 95, 0.2);
    EXPECT_NEAR(turn->transform()->euler_angles().y, turn->x, 0.05);
}

// After a press, a drag over the showcase turns it by the axis instead of the slow spin.
TEST(GarageRotationScript, ADragTurnsItByTheAxis) {
    Sim sim;
    auto* turn = sim.add<GarageRotationScript>("Showcase");
    // The trigger has to be assigned before HandleDragEvent, which ties the turntable to the drag
    // events fired below.
    turn->eventTrigger = turn->game_object()->add_component<ui::EventTrigger>();
    turn->HandleDragEvent();
    input::feed_pointer_button(0, true);
    sim.step();
    EXPECT_TRUE(turn->screenTapped);
    // Read after the press and its frame, so the slow spin up to here does not count towards the
    // drag.
    const float before = turn->x;
    turn->eventTrigger->fire(ui::EventTriggerType::Drag);
    input::set_virtual_axis("Horizontal", 1);
    sim.run_for(1.0);
    // A positive axis lowers the angle, here by 5 degrees over one second at full deflection.
    EXPECT_NEAR(turn->x, before - 5, 0.2);
    turn->eventTrigger->fire(ui::EventTriggerType::EndDrag);
    EXPECT_FALSE(turn->isDrag);
    sim.run_for(1.0);
    // The axis is still at 1, but without a drag it no longer counts: the spin adds 10 degrees,
    // from before - 5 to before + 5.
    EXPECT_NEAR(turn->x, before + 5, 0.4);
    input::set_virtual_axis("Horizontal", 0);
}
