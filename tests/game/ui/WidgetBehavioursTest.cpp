/*
 * Each test builds its objects in a fresh Sim, or loads the Playground scene, then advances
 * simulated time and compares what the widgets show with what the elapsed seconds should give.
 * Components that act on being shown are mostly added and wired while their object is inactive, so
 * that set_active(true) runs them with their references in place. Time moves in whole frames, so
 * readings of a running tween carry a tolerance or sit a little beside its turning points. Timers,
 * scrollers and panels are driven through their public fields and calls, the slicing also through
 * a scene button.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progress/TimerForUnlocking.hpp"
#include "game/ui/AutoScroller.hpp"
#include "game/ui/ButtonFillTweener.hpp"
#include "game/ui/EnableDisableHelper.hpp"
#include "game/ui/Filler.hpp"
#include "game/ui/Pulsator.hpp"
#include "game/ui/RequestTimerUI.hpp"
#include "game/ui/SliceManager.hpp"
#include "game/ui/TimeScript.hpp"
#include "game/ui/TimerCompletePanel.hpp"

using engine::GameObject;
using engine::testing::Sim;

namespace {

// Listener for wired events: describe registers Ping and Pong as messages, so a persistent call
// that holds just the object and a name ends up in these counters.
struct Counts : engine::Behaviour {
    int pings = 0, pongs = 0;
    void describe(engine::Fields& f) override {
        f.message("Ping", [this] { ++pings; });
        f.message("Pong", [this] { ++pongs; });
    }
};
ENGINE_COMPONENT(Counts)

}  // namespace

TEST(TimeScript, ShowsMinutesAndSecondsAndStopsAtZero) {
    // Format drops the fraction and pads nothing: 125 is 2 minutes and 5 seconds, shown as 2:5,
    // while 59.9 stays at 0:59 instead of rounding up. A negative time reads 0:0.
    struct Case {
        float seconds;
        const char* shown;
    };
    for (const Case& c :
         {Case{125, "2:5"}, Case{65, "1:5"}, Case{59.9f, "0:59"}, Case{600, "10:0"}, Case{-3, "0:0"}})
        EXPECT_EQ(TimeScript::Format(c.seconds), c.shown) << c.seconds;

    Sim sim;
    auto* clock = sim.add<TimeScript>("Clock");
    clock->timerText = sim.add<engine::ui::Text>("Text");
    EXPECT_EQ(TimeScript::instance.get().get(), clock);
    clock->ResetTime(125);
    engine::time::set_time_scale(0);  // a frame that takes no game time shows the clock as set
    sim.step();
    EXPECT_EQ(clock->timerText->text(), "2:5");
    engine::time::set_time_scale(1);
    // 125 - 5.5 leaves 119.5, shown as 1:59. Stopping on a half second keeps a frame more or less
    // from changing the digit.
    sim.run_for(5.5);
    EXPECT_EQ(clock->timerText->text(), "1:59");
    EXPECT_FALSE(clock->timeUp);
    // The 119.5 s left run out half a second before this ends, so the clock is past zero.
    sim.run_for(120);
    EXPECT_TRUE(clock->timeUp);
    EXPECT_EQ(clock->timerText->text(), "0:0");
    // A foreign text serves as the probe: one more write by the clock would put 0:0 back over it.
    clock->timerText->set_text("TIME UP");
    sim.run_for(2);
    EXPECT_EQ(clock->timerText->text(), "TIME UP") << "once up, the clock no longer writes";
    EXPECT_LE(clock->time, 0);

    // ResetTime also clears timeUp, so the same clock runs again: 3 - 1.05 leaves 1.95, which is
    // cut down to 0:1.
    clock->ResetTime(3);
    EXPECT_FALSE(clock->timeUp);
    sim.run_for(1.05);
    EXPECT_EQ(clock->timerText->text(), "0:1");
}

// After a move of the list it drifts at one pace to the far end and gets there in 95 s, whatever the
// drift's own moves tell the list; from the middle it stays.
TEST(AutoScroller, DriftsToTheFarEndAtOnePaceAndStaysInTheMiddle) {
    Sim sim;
    auto* view = sim.add<engine::ui::ScrollRect>("List");
    view->set_movement_type(engine::ui::MovementType::Clamped);
    auto* scroller = view->game_object()->add_component<AutoScroller>();
    scroller->scrollRect = view;
    sim.step();

    // Exactly 0.5 belongs to neither half, so no tween may start and the position has to stay put.
    view->set_vertical_normalized_position(0.5f);
    sim.run_for(10);
    EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 0.5f);
    EXPECT_FALSE(scroller->tween);

    // 0.3 is in the lower half, so the far end is 1. Half of the 95 s covers half of the remaining
    // 0.7, which gives 0.3 + 0.35 = 0.65.
    view->set_vertical_normalized_position(0.3f);
    sim.run_for(47.5);
    EXPECT_NEAR(view->vertical_normalized_position(), 0.65f, 0.01f) << "halfway in time, halfway in distance";
    // 47.5 + 48 = 95.5 s, half a second more than the whole drift takes.
    sim.run_for(48);
    EXPECT_NEAR(view->vertical_normalized_position(), 1.0f, 1e-4f);

    // The player drags it into the upper half: it drifts towards the bottom from there.
    view->set_vertical_normalized_position(0.8f);
    // The 95 s hold for whatever distance is left, so the pace depends on the start: a tenth of
    // the time covers a tenth of 0.8 and leaves 0.72.
    sim.run_for(9.5);
    EXPECT_NEAR(view->vertical_normalized_position(), 0.8f - 0.8f * 0.1f, 0.01f);
}

TEST(ButtonFillTweener, FillsFromEmptyEveryTwoAndAHalfSecondsWhileShown) {
    Sim sim;
    GameObject* button = sim.object("Button");
    // The tweener picks up its image by itself, so it is shown once the Image is there to be
    // found.
    button->set_active(false);
    auto* image = button->add_component<engine::ui::Image>();
    auto* tweener = button->add_component<ButtonFillTweener>();
    button->set_active(true);
    EXPECT_EQ(tweener->image.get(), image);
    EXPECT_FLOAT_EQ(image->fill_amount(), 0);
    sim.run_for(1.25);
    EXPECT_NEAR(image->fill_amount(), 0.5f, 0.02f);
    // 1.25 + 1.2 = 2.45 s is 98 % of a round. The next 0.1 s crosses 2.5 s, and 0.05 s into the
    // new round the fill is about 0.02.
    sim.run_for(1.2);
    EXPECT_GT(image->fill_amount(), 0.95f);
    sim.run_for(0.1);
    EXPECT_LT(image->fill_amount(), 0.05f) << "each round starts from empty";

    // Shown again mid-fill: it starts over, and only the new fill runs.
    sim.run_for(0.6);
    // About 0.65 s of the round have passed, a fill near 0.26, so the 0 read below cannot be left
    // over from before.
    button->set_active(false);
    button->set_active(true);
    EXPECT_FLOAT_EQ(image->fill_amount(), 0);
    sim.run_for(1.25);
    EXPECT_NEAR(image->fill_amount(), 0.5f, 0.02f);
}

TEST(Pulsator, BeatsToItsScaleAndBackAndStopsWhereItIs) {
    Sim sim;
    GameObject* icon = sim.object("Icon");
    icon->set_active(false);
    auto* pulse = icon->add_component<Pulsator>();
    icon->set_active(true);
    // The beat set up by default takes one second to reach 1.2 and one second to return to 1.
    sim.run_for(1.0);
    EXPECT_NEAR(icon->transform()->local_scale().x, 1.2f, 0.01f);
    sim.run_for(1.0);
    EXPECT_NEAR(icon->transform()->local_scale().x, 1.0f, 0.01f);

    // A new call replaces the running beat: from here it goes to 2 in half a second and back in
    // another half.
    pulse->pulseScale(2, 0.5f);
    sim.run_for(0.5);
    EXPECT_NEAR(icon->transform()->local_scale().y, 2.0f, 0.02f);
    // A quarter second into the way back the scale lies between 2 and 1. The bounds below are wide
    // so that they hold whatever the easing, and they show that stopping jumps to neither end.
    sim.run_for(0.25);
    pulse->stopPulsing();
    const float held = icon->transform()->local_scale().x;
    EXPECT_GT(held, 1.05f);
    EXPECT_LT(held, 1.95f);
    sim.run_for(1);
    EXPECT_FLOAT_EQ(icon->transform()->local_scale().x, held);
}

TEST(SmallPanels, FillerEmptiesItsBarAndTheSecretTimerPanelOpensOnItsHint) {
    Sim sim;
    GameObject* panel = sim.object("Panel");
    panel->set_active(false);
    auto* filler = panel->add_component<Filler>();
    filler->FillBar = panel->create_child("Bar");
    // The bar starts at 0.7 so that a 0 proves a write; y and z must keep their 1, since the bar
    // empties along x alone.
    filler->FillBar->transform()->set_local_scale({0.7f, 1, 1});
    auto* secret = panel->add_component<SecretTimerCompleted>();
    secret->takingDirect = "Taking you to the mode";
    secret->takingWithBtns = "Pick one";
    secret->textHint = panel->create_child("Hint")->add_component<engine::ui::Text>();
    secret->goToMode = panel->create_child("GoToMode")->add_component<engine::ui::Button>();
    secret->continuePlaying = panel->create_child("Continue")->add_component<engine::ui::Button>();
    panel->set_active(true);
    EXPECT_EQ(filler->FillBar->transform()->local_scale(), engine::Vec3(0, 1, 1));
    EXPECT_EQ(secret->textHint->text(), "Taking you to the mode");
    EXPECT_FALSE(secret->goToMode->game_object()->active_self());
    EXPECT_FALSE(secret->continuePlaying->game_object()->active_self());
    EXPECT_TRUE(panel->add_component<TimerCompletePanel>());
}

// The helper runs what the scene wires to its showing and hiding; the rate-us hooks run nothing.
TEST(EnableDisableHelper, RunsTheWiredWorksOnShowingAndHiding) {
    Sim sim;
    auto* counts = sim.add<Counts>("Listener");
    GameObject* panel = sim.object("Panel");
    panel->set_active(false);
    auto* helper = panel->add_component<EnableDisableHelper>();
    helper->EnableWorks.add_persistent(counts->game_object(), "Ping");
    helper->DisableWorks.add_persistent(counts->game_object(), "Pong");
    // Wired to the same counters on purpose: if these hooks fired, the first showing would count
    // two pings instead of one.
    auto* rate = panel->add_component<rateushelperEnableDisbale>();
    rate->EnableWorks.add_persistent(counts->game_object(), "Ping");
    rate->DisableWorks.add_persistent(counts->game_object(), "Pong");
    panel->set_active(true);
    EXPECT_EQ(counts->pings, 1);
    panel->set_active(false);
    EXPECT_EQ(counts->pongs, 1);
    panel->set_active(true);
    // Disabling the component while its panel stays active counts as hiding too, which takes the
    // pongs from 1 to 2.
    helper->set_enabled(false);
    EXPECT_EQ(counts->pings, 2);
    EXPECT_EQ(counts->pongs, 2);
}

TEST(RequestTimerUI, KeepsTheUnlockTimerWritingWhileShownAndShowsOnlyWhileItRuns) {
    Sim sim;
    GameObject* readout = sim.object("TimerReadout");
    readout->set_active(false);
    auto* ui = readout->add_component<RequestTimerUI>();
    readout->set_active(true);
    ui->EnableUiIfRunning();  // no unlock timer yet
    EXPECT_FALSE(readout->active_self());

    auto* timer = sim.add<TimerForUnlocking>("Timer");
    readout->set_active(true);
    EXPECT_FALSE(timer->updateUI) << "no text to write to";
    // The readout connects to the timer at the moment it is shown, so a text added later takes
    // effect after hiding and showing again.
    readout->set_active(false);
    ui->timerText = readout->add_component<engine::ui::Text>();
    readout->set_active(true);
    EXPECT_TRUE(timer->updateUI);
    timer->timeLeft = 30;
    ui->EnableUiIfRunning();
    EXPECT_TRUE(readout->active_self());
    // Zero seconds left means not running: the readout hides itself, and hiding also takes
    // updateUI back from the timer.
    timer->timeLeft = 0;
    ui->EnableUiIfRunning();
    EXPECT_FALSE(readout->active_self());
    EXPECT_FALSE(timer->updateUI);
}

TEST(SliceManager, CutsObjectsWithItsSlicerAndNothingWithout) {
    Sim sim;
    auto* manager = sim.add<SliceManager>("SliceManager");
    EXPECT_EQ(SliceManager::instance.get().get(), manager);
    EXPECT_NE(sim.add<SliceManager>("Another"), SliceManager::instance.get().get()) << "the first one stays";

    GameObject* log = sim.object("Log");
    log->add_component<engine::MeshRenderer>()->mesh = "Cylinder";
    manager->testObjectToSlice = log;
    EXPECT_FALSE(manager->SliceTestObject()) << "no slicer";
    EXPECT_TRUE(log->active_self());

    manager->sliceScript = sim.add<engine::MeshSlicer>("Blade");
    manager->sliceScript->transform()->set_euler_angles({90, 0, 0});  // the blade stands upright
    // The cut hides the original and does not destroy it, so log can still be read afterwards. The
    // halves are separate objects, each with a Rigidbody so that it can fall.
    auto halves = manager->SliceTestObject();
    ASSERT_TRUE(halves);
    EXPECT_FALSE(log->active_self());
    EXPECT_TRUE(halves.upper->get_component<engine::Rigidbody>() &&
                halves.lower->get_component<engine::Rigidbody>());
    EXPECT_FALSE(manager->Slice(nullptr));
}

// The Playground's slice button cuts its red crate along the leaning blade: the wedge above the cut
// slides off the part below, both lying in the scene.
TEST(SliceManager, ThePlaygroundsSliceButtonCutsTheRedCrate) {
    Sim sim;
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("Playground", &error)) << error;
    sim.run_for(0.5);
    // The instance is read after the load, because the manager comes with the scene, already wired
    // to its blade and crate.
    auto* manager = SliceManager::instance.get().get();
    ASSERT_TRUE(manager && manager->sliceScript && manager->testObjectToSlice);
    GameObject* crate = manager->testObjectToSlice.get();
    GameObject* button = GameObject::find("SliceButton");
    ASSERT_TRUE(button);
    // The cut is started through the button alone, so the test also covers the scene's wiring from
    // button to manager.
    ASSERT_TRUE(button->get_component<engine::ui::Button>()->click());
    EXPECT_FALSE(crate->active_self());
    // The halves carry the crate's name with a suffix and can be found right after the click, with
    // no step in between.
    GameObject* upper = GameObject::find("Crate0 (upper)");
    GameObject* lower = GameObject::find("Crate0 (lower)");
    ASSERT_TRUE(upper && lower);
    // Copied before the next step, so that the slide is measured from the place of the cut.
    const engine::Vec3 start = upper->transform()->position();
    sim.run_for(2.0);
    EXPECT_LT(upper->transform()->position().y, start.y - 0.05f) << "the wedge slides down the cut";
    EXPECT_GT(lower->transform()->position().y, 0.0f) << "the part below rests on the ground";
    EXPECT_LT(lower->transform()->position().y, 0.6f);
}
