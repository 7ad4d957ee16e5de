/*
 * Drives animators through a simulated runtime and checks what can be observed afterwards: the
 * current state, its time, the events sent, the parameters recorded and the warnings logged. A
 * controller describes states, events and transitions; once it is given to an animator, running
 * frames advances the state, calls event operations on behaviours of the same object and takes
 * transitions whose conditions hold. Frames last 1/60 s, so the expected times turn into exact
 * frame counts. Time scale is set through global functions, while objects and logs belong to the
 * Sim made inside the test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/core/FieldJson.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/testing/Sim.hpp"

using namespace engine;

namespace {

// Stands in for the combat controller: hit windows opened by the attack clips.
struct HitWindows : Behaviour {
    // The frame number comes from time::frame_count() at the moment of the call. The first
    // simulated frame counts as 1, so an event due at 0.25 s is stored with frame 15.
    std::vector<std::pair<std::string, long long>> calls;  // (operation, frame)
    void describe(Fields& f) override {
        // Registers the operations under the names that the clip events carry. An event finds its
        // handler by this string, so renaming one side alone would leave the counts at zero.
        f.message("EnableHit", [this] { calls.emplace_back("EnableHit", time::frame_count()); });
        f.message("DisableHit", [this] { calls.emplace_back("DisableHit", time::frame_count()); });
    }
    // Matches on the operation name and ignores the frame, so repeated calls within one frame
    // would count separately.
    int count(const std::string& op) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.first == op; }));
    }
};

// Plain pointers to an object and components made through the Sim. Nothing here frees them, so a
// Fighter is meant to be used while its Sim is alive.
struct Fighter {
    GameObject* go;
    Animator* animator;
    HitWindows* hits;
};

// Puts the event receiver and the animator on the same object, which is what lets clip events
// reach HitWindows. The object is called "Robot", and the tests on warnings expect that name in
// the log text.
Fighter fighter(engine::testing::Sim& sim, const AnimatorController& c) {
    GameObject* go = sim.object("Robot");
    auto* hits = go->add_component<HitWindows>();
    auto* animator = go->add_component<Animator>();
    animator->set_controller(c);
    return {go, animator, hits};
}

// Idle is added first and is therefore the entry state. From there Punch opens by trigger and ends
// by itself, while Shoot lasts as long as the bool stays true. The tests rely on these lengths and
// conditions, so changing one shifts their frame counts.
AnimatorController combat_controller() {
    AnimatorController c;
    c.add_trigger("Punch");
    c.add_bool("Shooting");
    c.add_state("Idle", 1.0f, true);
    // The two events use different units. EnableHit is due 0.25 s into the state, while DisableHit
    // is due at 0.9 of the 0.5 s length, which is 0.45 s.
    c.add_state("Punch", 0.5f, false).add_event("EnableHit", 0.25f).add_event_normalized("DisableHit", 0.9f);
    c.add_state("Shoot", 1.0f, true);
    c.add_transition("Idle", "Punch").when("Punch");
    // Tests no parameter: the way out opens when the clip has run 1.0 times its length, which is
    // 0.5 s or 30 frames after Punch was entered.
    c.add_transition("Punch", "Idle").after_exit_time(1.0f);
    c.add_transition("Idle", "Shoot").when("Shooting");
    c.add_transition("Shoot", "Idle").when_not("Shooting");
    return c;
}

}  // namespace

// Both cases describe the same moment in different units: 0.25 s directly, and half of a 0.5 s
// clip. One set of frame numbers therefore serves both, and a mix-up of seconds and fractions
// would show as a wrong frame.
TEST(AnimatorEvents, CallTheOperationAtItsTimeIntoTheStateAndNotBefore) {
    struct Case {
        const char* what;
        float length;
        AnimationEvent event;
    };
    const Case cases[] = {
        {"seconds", 1.0f, {"EnableHit", 0.25f, false}},
        {"normalised", 0.5f, {"EnableHit", 0.5f, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::Sim sim;
        AnimatorController controller;
        // The event goes straight into the state's list because it already carries its own
        // normalised flag, the third value in the table.
        controller.add_state("Attack", c.length, false).events.push_back(c.event);
        Fighter f = fighter(sim, controller);

        // 14 frames of 1/60 s end at 0.233 s, one frame short of the event. Together with the
        // single step that follows, this pins the call to exactly one frame.
        sim.frames(14);  // 0.233 s
        EXPECT_EQ(f.hits->count("EnableHit"), 0);
        sim.step();  // 0.25 s
        // Has to be an ASSERT, since the next line reads calls[0] and an empty list has no such
        // element.
        ASSERT_EQ(f.hits->count("EnableHit"), 1);
        EXPECT_EQ(f.hits->calls[0].second, 15);
        // Two more seconds carry both clips well past their ends, at 1.0 s and 0.5 s, so a wrap
        // back to the start would produce a second call.
        sim.run_for(2.0);
        EXPECT_EQ(f.hits->count("EnableHit"), 1) << "a clip that does not loop fires its events once";
    }
}

// With a 0.5 s cycle, EnableHit falls at 0, 0.5 and 1.0 s. DisableHit falls at 0.25 and 0.75 s,
// and its next turn at 1.25 s lies beyond the 1.2 s run, hence three calls against two.
TEST(AnimatorEvents, ALoopingStateFiresItsEventsOncePerCycle) {
    engine::testing::Sim sim;
    AnimatorController c;
    c.add_state("Spin", 0.5f, true).add_event("EnableHit", 0.0f).add_event("DisableHit", 0.25f);
    Fighter f = fighter(sim, c);

    sim.run_for(1.2);  // cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(f.hits->count("EnableHit"), 3);
    EXPECT_EQ(f.hits->count("DisableHit"), 2);
    EXPECT_EQ(f.hits->calls[0].second, 1) << "an event at the start fires in the first frame";
}

// Blocks the animator in two ways, one after the other, for a full second each. That is four times
// the 0.25 s the event needs, so a clock that kept running in either phase would be noticed.
TEST(AnimatorEvents, NoneFireWhileTheAnimatorIsDisabledOrTimeStandsStill) {
    engine::testing::Sim sim;
    AnimatorController c;
    c.add_state("Attack", 1.0f, false).add_event("EnableHit", 0.25f);
    Fighter f = fighter(sim, c);
    time::set_time_scale(0);
    sim.run_for(1.0);
    EXPECT_EQ(f.hits->count("EnableHit"), 0);
    // The scale must be back at 1 before the second phase. Otherwise standing time would hide
    // whether disabling the animator has any effect of its own.
    time::set_time_scale(1);
    f.animator->set_enabled(false);
    f.animator->keep_animator_state_on_disable = true;
    sim.run_for(1.0);
    EXPECT_EQ(f.hits->count("EnableHit"), 0);
    f.animator->set_enabled(true);
    // The state still stands at 0 here, so 0.3 s, or 18 frames, crosses the event at 0.25 s once.
    // The earlier two seconds are not caught up.
    sim.run_for(0.3);
    EXPECT_EQ(f.hits->count("EnableHit"), 1);
}

// Follows one punch from trigger to return. The trigger is cleared by the transition that uses it;
// if it stayed set, the fighter would punch again as soon as it was back in Idle.
TEST(AnimatorTransitions, ATriggerLeadsToItsStateAndIsUsedUp) {
    engine::testing::Sim sim;
    Fighter f = fighter(sim, combat_controller());
    sim.step();
    EXPECT_EQ(f.animator->current_state_name(), "Idle");

    f.animator->set_trigger("Punch");
    sim.step();
    EXPECT_EQ(f.animator->current_state_name(), "Punch");
    EXPECT_FALSE(f.animator->is_trigger_set("Punch"));

    // The punch clip runs to its end (exit time 1) and goes back to idle.
    sim.run_for(0.45);
    // 27 frames after entry the state stands at 0.45 s. That is just enough for DisableHit, due at
    // 0.9 of 0.5 s, and still short of the exit at 0.5 s.
    EXPECT_EQ(f.animator->current_state_name(), "Punch");
    EXPECT_EQ(f.hits->count("EnableHit"), 1);
    EXPECT_EQ(f.hits->count("DisableHit"), 1);
    // Six more frames make 33 since entry, which passes the exit at frame 30.
    sim.run_for(0.1);
    EXPECT_EQ(f.animator->current_state_name(), "Idle");
}

// Shoot has a single way out, and it tests the bool, so the trigger has nothing to open there. It
// stays set across frames until a state is reached that has a transition for it.
TEST(AnimatorTransitions, ATriggerWithNoWayOutOfTheCurrentStateWaitsUntilThereIsOne) {
    engine::testing::Sim sim;
    Fighter f = fighter(sim, combat_controller());
    f.animator->set_bool("Shooting", true);
    sim.step();
    ASSERT_EQ(f.animator->current_state_name(), "Shoot");

    f.animator->set_trigger("Punch");
    sim.frames(5);
    EXPECT_EQ(f.animator->current_state_name(), "Shoot");
    EXPECT_TRUE(f.animator->is_trigger_set("Punch"));

    f.animator->set_bool("Shooting", false);
    // One step takes one transition. This frame goes from Shoot to Idle, and although the waiting
    // trigger already opens the way to Punch, that is taken in the following frame.
    sim.step();
    EXPECT_EQ(f.animator->current_state_name(), "Idle");
    sim.step();
    EXPECT_EQ(f.animator->current_state_name(), "Punch");
}

// The trigger is set right after the fade begins, and Idle has an open way to Punch from then on.
// Staying in Idle can therefore be put down to the fade alone.
TEST(AnimatorTransitions, NoneIsTakenDuringACrossFade) {
    engine::testing::Sim sim;
    Fighter f = fighter(sim, combat_controller());
    f.animator->cross_fade("Idle", 0.25f);
    f.animator->set_trigger("Punch");
    sim.run_for(0.2);
    EXPECT_TRUE(f.animator->is_in_transition());
    EXPECT_EQ(f.animator->current_state_name(), "Idle");
    // Brings the total to 0.3 s, past the end of the 0.25 s fade. The trigger has survived the
    // wait and now leads to Punch.
    sim.run_for(0.1);
    EXPECT_EQ(f.animator->current_state_name(), "Punch");
}

TEST(AnimatorTransitions, AnyStateTransitionsComeFirstAndNumbersCompare) {
    engine::testing::Sim sim;
    AnimatorController c;
    c.add_float("Speed");
    c.add_int("Mode");
    c.add_state("Idle");
    c.add_state("Walk");
    c.add_state("Attack");
    c.add_transition("Idle", "Walk").when_greater("Speed", 0.1f);
    c.add_transition("Walk", "Idle").when_less("Speed", 0.1f);
    // Has no source state, so it applies in Walk without a transition being declared from there.
    c.add_any_state_transition("Attack").when_equals("Mode", 1001);
    Fighter f = fighter(sim, c);

    f.animator->set_float("Speed", 2.0f);
    sim.step();
    EXPECT_EQ(f.animator->current_state_name(), "Walk");
    f.animator->set_integer("Mode", 1001);
    sim.step();
    EXPECT_EQ(f.animator->current_state_name(), "Attack");
    // Mode is still 1001, so the condition goes on holding. Entering Attack set its time to 0, and
    // three frames later it must read 3/60 s; a re-entry would have put it back.
    sim.frames(3);
    EXPECT_NEAR(f.animator->current_state_time(), 3.0 / 60.0, 1e-9)
        << "an any-state transition never re-enters its state";
}

// Uses an animator without a controller, so no parameter is declared and the writes are still
// accepted. Two views are compared: the ordered record of the writes, and the current values that
// the getters return.
TEST(AnimatorParameters, EveryWriteIsRecordedInOrderAndByHashUnderItsName) {
    engine::testing::Sim sim;
    auto* a = sim.add<Animator>("Pedestrian");
    const int fire = Animator::string_to_hash("FIRE");
    // The second string is put together at run time, so equal hashes must come from equal
    // characters and not from a shared literal.
    EXPECT_EQ(fire, Animator::string_to_hash(std::string("FI") + "RE"));
    EXPECT_NE(fire, Animator::string_to_hash("IDLE"));

    a->set_trigger("Walk");
    a->set_bool("Shooting", true);
    a->set_float("Speed", 1.5f);
    a->set_integer("Mode", 3);
    a->reset_trigger("Walk");
    a->set_trigger(fire);

    const auto& w = a->parameter_writes();
    ASSERT_EQ(w.size(), 6u);
    EXPECT_EQ(w[0].parameter, "Walk");
    EXPECT_EQ(w[0].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(w[1].parameter, "Shooting");
    // The record keeps values of every type as floats: true becomes 1.0, the integer 3 becomes
    // 3.0, and a trigger reset is stored as 0.0.
    EXPECT_EQ(w[1].value, 1.0f);
    EXPECT_EQ(w[2].value, 1.5f);
    EXPECT_EQ(w[3].value, 3.0f);
    EXPECT_EQ(w[4].value, 0.0f);
    // Written through the hash, yet recorded under the name the hash was made from.
    EXPECT_EQ(w[5].parameter, "FIRE");
    // This list is a history of triggers that were set. Walk stays in it although it was reset
    // later, whereas is_trigger_set() below reports the present state.
    EXPECT_EQ(a->triggers_set(), (std::vector<std::string>{"Walk", "FIRE"}));
    EXPECT_TRUE(a->get_bool("Shooting"));
    EXPECT_EQ(a->get_integer("Mode"), 3);
    EXPECT_FALSE(a->is_trigger_set("Walk"));
    EXPECT_TRUE(a->is_trigger_set("FIRE"));
}

// The controller declares "Shooting" but not "shoot". Writing the same unknown name twice must log
// one warning, leave the value unset and still add two entries to the record.
TEST(AnimatorParameters, AControllerThatDeclaresItsParametersWarnsOnceAboutAnUnknownOne) {
    engine::testing::Sim sim;
    Fighter f = fighter(sim, combat_controller());
    f.animator->set_bool("shoot", true);
    f.animator->set_bool("shoot", true);
    EXPECT_FALSE(f.animator->get_bool("shoot"));
    EXPECT_EQ(sim.log_count("Animator on 'Robot': parameter 'shoot' does not exist"), 1);
    EXPECT_EQ(f.animator->parameter_writes().size(), 2u) << "the record keeps what the code asked for";
}

// Without a controller there is no list of states to check against, so the name played becomes the
// current state at once, before a frame has run.
TEST(AnimatorStates, ABareAnimatorReportsWhatWasPlayed) {
    engine::testing::Sim sim;
    auto* a = sim.add<Animator>("Item");
    EXPECT_EQ(a->current_state_name(), "");
    a->cross_fade("Dance", 0.05f);
    EXPECT_EQ(a->current_state_name(), "Dance");
    sim.run_for(1.5);
    // After 1.5 s the normalised time is 1.5, so the unknown state is treated as 1 s long and its
    // time is not wrapped at the end.
    EXPECT_NEAR(a->current_state_normalized_time(), 1.5, 1e-6);
}

// A controller is present here, so names are checked against its states. The failed play() must
// leave the entry state in place, and no frame needs to run before that can be read.
TEST(AnimatorStates, PlayingAMissingStateWarnsAndKeepsTheCurrentOne) {
    engine::testing::Sim sim;
    Fighter f = fighter(sim, combat_controller());
    f.animator->play("Dance");
    EXPECT_EQ(f.animator->current_state_name(), "Idle");
    EXPECT_TRUE(sim.logged("Animator on 'Robot': no state named 'Dance'"));
}

// Runs the same steps with the keep flag off and on. The flag decides about the state only; the
// parameter has to survive in both runs.
TEST(AnimatorStates, ReEnablingStartsAgainInTheEntryStateUnlessTheStateIsKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        engine::testing::Sim sim;
        Fighter f = fighter(sim, combat_controller());
        f.animator->keep_animator_state_on_disable = keep;
        f.animator->play("Shoot");
        // Holds the fighter in Shoot, whose way out opens when Shooting is false. Without it the
        // two frames below would already lead back to Idle.
        f.animator->set_bool("Shooting", true);
        sim.frames(2);
        f.go->set_active(false);
        f.go->set_active(true);
        // Read before another frame runs. With the state not kept, Shooting is still true and the
        // next step could take Idle to Shoot again, hiding the difference.
        EXPECT_EQ(f.animator->current_state_name(), keep ? "Shoot" : "Idle");
        EXPECT_TRUE(f.animator->get_bool("Shooting")) << "parameters survive";
    }
}

// Both clocks should arrive at 1.0 s by different routes. The normal animator covers 0.5 s at
// double speed and then stands still; the menu animator runs 0.5 s before the pause and 0.5 s
// during it.
TEST(AnimatorTime, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    engine::testing::Sim sim;
    AnimatorController c;
    // The 2 s length keeps both animators inside their first cycle, so the expected 1.0 s is not
    // affected by looping.
    c.add_state("Idle", 2.0f, true);
    auto* normal = sim.add<Animator>("Normal");
    auto* menu = sim.add<Animator>("Menu");
    normal->set_controller(c);
    menu->set_controller(c);
    menu->update_mode = AnimatorUpdateMode::UnscaledTime;
    normal->speed = 2;
    sim.run_for(0.5);
    time::set_time_scale(0);
    sim.run_for(0.5);
    EXPECT_NEAR(normal->current_state_time(), 1.0, 1e-6);
    EXPECT_NEAR(menu->current_state_time(), 1.0, 1e-6);
}

namespace {
// Records the layer of each pass and answers it by placing the left hand. The right hand is left
// alone, so a test can tell that weights are kept per goal.
struct HandIk : Behaviour {
    std::vector<int> layers;
    Vec3 target{1, 2, 3};
    void on_animator_ik(int layer) override {
        layers.push_back(layer);
        // Looked up at the time of the call, so the behaviour does not depend on whether it or the
        // animator was added first.
        auto* a = get_component<Animator>();
        a->set_ik_position_weight(AvatarIKGoal::LeftHand, 1);
        a->set_ik_position(AvatarIKGoal::LeftHand, target);
    }
};
}  // namespace

// Three frames must give three passes on layer 0 when the controller asks for them, and none
// otherwise. The weights show the result from the animator's side: 1 for the hand that was set, 0
// for the other.
TEST(AnimatorIk, TheObjectsBehavioursGetTheIkPassEachFrameWhenTheControllerAsksForIt) {
    for (bool ik_pass : {true, false}) {
        SCOPED_TRACE(ik_pass);
        engine::testing::Sim sim;
        GameObject* go = sim.object("Gunman");
        auto* a = go->add_component<Animator>();
        AnimatorController c;
        c.add_state("Aim");
        c.ik_pass = ik_pass;
        a->set_controller(c);
        auto* ik = go->add_component<HandIk>();
        sim.frames(3);
        EXPECT_EQ(ik->layers, ik_pass ? (std::vector<int>{0, 0, 0}) : (std::vector<int>{}));
        EXPECT_EQ(a->get_ik_position_weight(AvatarIKGoal::LeftHand), ik_pass ? 1.0f : 0.0f);
        EXPECT_EQ(a->get_ik_position_weight(AvatarIKGoal::RightHand), 0.0f);
        if (ik_pass) {
            EXPECT_EQ(a->get_ik_position(AvatarIKGoal::LeftHand), Vec3(1, 2, 3));
        }

        // Disabling the animator while the behaviour stays enabled shows that the pass comes from
        // the animator. The number of calls must stay at 3.
        a->set_enabled(false);
        sim.frames(2);
        EXPECT_EQ(ik->layers.size(), ik_pass ? 3u : 0u) << "a disabled animator has no pass";
    }
}

TEST(AnimatorData, TheControllerReadsFromADocument) {
    engine::testing::Sim sim;
    GameObject* go = sim.object("Robot");
    auto* hits = go->add_component<HitWindows>();
    // Deactivated before the animator is added, so the fields can be read in first. The state
    // machine then starts with a complete controller when the object is activated.
    go->set_active(false);
    auto* a = go->add_component<Animator>();
    Json j = Json::parse(R"({
        "applyRootMotion": false,
        "controller": {
            "parameters": [{"name": "Kick", "type": 9}],
            "states": [{"name": "Idle"},
                       {"name": "Kick", "length": 0.6, "loop": false,
                        "events": [{"functionName": "EnableHit", "time": 0.5, "normalized": true}]}],
            "transitions": [{"from": "Idle", "to": "Kick", "conditions": [{"parameter": "Kick", "mode": 1}]}]
        }
    })");
    // The comparison is with an empty string, so a returned text makes the test stop here, before
    // a half-read controller is used.
    ASSERT_EQ(read_fields(list_fields(*a), j, nullptr, true), "");
    go->set_active(true);
    EXPECT_FALSE(a->apply_root_motion);
    EXPECT_EQ(a->current_state_name(), "Idle");
    a->set_trigger("Kick");
    sim.step();
    EXPECT_EQ(a->current_state_name(), "Kick");
    // Kick was entered by the step above with its time at 0. Half of 0.6 s is 0.3 s, or 18 frames,
    // so after 17 the event is still one frame away.
    sim.frames(17);
    EXPECT_EQ(hits->count("EnableHit"), 0);
    sim.step();  // 0.3 s into the kick: half its length
    EXPECT_EQ(hits->count("EnableHit"), 1);
}

// The controller is stored on the template's animator and reaches both copies. Only the first copy
// gets a trigger, so a state or a parameter record shared between them would show up in the
// second.
TEST(AnimatorData, EachCopyOfATemplateRunsItsOwnStateMachine) {
    engine::testing::Sim sim;
    GameObject* tmpl = templates::create("Policeman");
    tmpl->add_component<Animator>()->controller = combat_controller();
    auto* a = instantiate(tmpl)->get_component<Animator>();
    auto* b = instantiate(tmpl)->get_component<Animator>();
    EXPECT_EQ(a->current_state_name(), "Idle");
    a->set_trigger("Punch");
    sim.step();
    EXPECT_EQ(a->current_state_name(), "Punch");
    EXPECT_EQ(b->current_state_name(), "Idle");
    EXPECT_TRUE(b->parameter_writes().empty());
}

// A state whose ways out test parameters only is left on the first frame after the write that opens
// one, however long it waited, and a way added to the controller while it waits is seen.
TEST(AnimatorTransitions, AWaitingStateLeavesOnTheFrameAfterTheWriteThatOpensAWay) {
    engine::testing::Sim sim;
    Fighter f = fighter(sim, combat_controller());
    // Half a second without a way out. The long wait matters because leaving must be as prompt
    // after 30 idle frames as after one.
    sim.frames(30);
    ASSERT_TRUE(f.animator->is_in_state("Idle"));
    f.animator->set_bool("Shooting", true);
    sim.step();
    EXPECT_TRUE(f.animator->is_in_state("Shoot"));
    sim.frames(30);
    f.animator->set_bool("Shooting", false);
    sim.step();
    EXPECT_TRUE(f.animator->is_in_state("Idle"));
    sim.frames(30);
    f.animator->set_trigger("Punch");
    // Set and reset happen between two frames, so by the next frame the trigger is clear again
    // although two writes took place.
    f.animator->reset_trigger("Punch");
    sim.frames(5);
    EXPECT_TRUE(f.animator->is_in_state("Idle")) << "a trigger set and reset opens nothing";
    // Changes the animator's own controller in place, without calling set_controller() again.
    // Shooting is false at this point, so the new way is open from the start and no further
    // parameter write announces it.
    f.animator->controller.add_transition("Idle", "Punch").when_not("Shooting");
    sim.step();
    EXPECT_TRUE(f.animator->is_in_state("Punch")) << "the way added while waiting is taken";
}

// Each row performs one action and states how many notifications it should cause. The rows build
// on each other: the transition row, for instance, needs the fighter in Idle, where the fade
// before it left him. Reordering them changes the expected counts.
TEST(AnimatorStates, AWatcherHearsOfEveryStateEnteredAndOfTheAnimatorSwitchedOnOrOff) {
    engine::testing::Sim sim;
    Fighter f = fighter(sim, combat_controller());
    // Runs the first frame before subscribing, so that start-up is not part of any count.
    sim.step();
    int heard = 0;
    f.animator->state_changed += [&] { ++heard; };
    struct Step {
        const char* what;
        std::function<void()> act;
        int heard;
    };
    const Step steps[] = {
        {"frames in the same state", [&] { sim.frames(3); }, 0},
        {"played", [&] { f.animator->play("Shoot"); }, 1},
        {"faded to", [&] { f.animator->cross_fade("Idle", 0); }, 1},
        {"a parameter written", [&] { f.animator->set_bool("Shooting", false); }, 0},
        {"a transition taken", [&] { f.animator->set_trigger("Punch"), sim.step(); }, 1},
        {"disabled", [&] { f.animator->set_enabled(false); }, 1},
        {"enabled (the entry state entered)", [&] { f.animator->set_enabled(true); }, 2},
        {"its object deactivated", [&] { f.go->set_active(false); }, 1},
        {"a missing state played", [&] { f.go->set_active(true), heard = 0, f.animator->play("Nowhere"); },
         0},
    };
    for (const Step& s : steps) {
        // Cleared before each action so that a row counts its own notifications. The last row
        // clears it once more in the middle, because reactivating the object notifies too and only
        // the failed play() is to be measured.
        heard = 0;
        s.act();
        EXPECT_EQ(heard, s.heard) << s.what;
    }
}

// An event handler that switches animators on and off: one switched off later in the same frame's
// walk is not advanced any more; one switched on joins from the next frame.
TEST(AnimatorTime, AnAnimatorSwitchedOnOrOffByAnothersEventActsFromTheNextFrame) {
    // Turns one animator off and another on from within an event, which means while the frame's
    // walk over the animators is under way.
    struct Switcher : Behaviour {
        Animator* off = nullptr;
        Animator* on = nullptr;
        void describe(Fields& f) override {
            f.message("Switch", [this] {
                off->set_enabled(false);
                on->set_enabled(true);
            });
        }
    };
    engine::testing::Sim sim;
    AnimatorController c;
    c.add_state("Loop", 1.0f, true);
    GameObject* first = sim.object("First");
    auto* switcher = first->add_component<Switcher>();
    auto* animator = first->add_component<Animator>();
    AnimatorController switching = c;
    // Added to a copy of the controller, so the event belongs to the first animator alone and the
    // other two run the plain loop.
    switching.states[0].add_event("Switch", 0.5f);
    animator->set_controller(switching);
    Animator* later = sim.object("Later")->add_component<Animator>();
    later->set_controller(c);
    Animator* sleeper = sim.object("Sleeper")->add_component<Animator>();
    sleeper->set_controller(c);
    sleeper->set_enabled(false);
    switcher->off = later;
    switcher->on = sleeper;
    // Keeps the states across the switching, so the times read below show how far each animator
    // was advanced and not a restart.
    sleeper->keep_animator_state_on_disable = later->keep_animator_state_on_disable = true;
    // The event is due at 0.5 s, well inside the 1 s limit. The run ends with the frame in which
    // the handler switched the later animator off.
    ASSERT_TRUE(sim.run_until([&] { return !later->enabled(); }, 1.0));
    // Objects are walked in the order they were made, so the first animator has already reached
    // 0.5 s when its event fires. The later one still stands at the previous frame, about 0.483 s.
    EXPECT_NEAR(later->current_state_time(), animator->current_state_time() - sim.frame_seconds(), 1e-9)
        << "not advanced in the frame it was switched off";
    EXPECT_EQ(sleeper->current_state_time(), 0.0) << "not advanced in the frame it was switched on";
    sim.step();
    EXPECT_NEAR(sleeper->current_state_time(), sim.frame_seconds(), 1e-9);
}
