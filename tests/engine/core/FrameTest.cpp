// The frame's bookkeeping: which behaviours each hook reaches and in what order, routines of every
// kind of wait resumed in start order, scheduled calls by due time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/testing/Sim.hpp"

using engine::testing::Sim;
using Calls = std::vector<std::string>;

namespace {

// Points at the list of the Recorder now alive, and is null otherwise, in which case seen() drops
// the report. There is one such pointer, so two Recorders must not overlap.
Calls* g_seen = nullptr;
void seen(const std::string& what) {
    if (g_seen) g_seen->push_back(what);
}

struct Named : engine::Behaviour {
    std::string label;
    // Makes the label a described field, which lets a copy of a template carry it along.
    void describe(engine::Fields& f) override { f("label", label); }
};
struct UpdatesOpenly : Named {
    void update() override { seen(label + ".update"); }
};
// Overrides the hook as a private member. The call must still arrive, so finding out who overrides
// update() cannot depend on its being accessible.
struct UpdatesPrivately : Named {
private:
    void update() override { seen(label + ".update"); }
};
// Has no update() of its own and must be reached through the inherited one.
struct UpdatesThroughItsBase : UpdatesOpenly {};
struct LateOnly : Named {
    void late_update() override { seen(label + ".late"); }
};
struct FixedOnly : Named {
    void fixed_update() override { seen(label + ".fixed"); }
};
ENGINE_COMPONENT(UpdatesPrivately)

// Collects what the behaviours report while it lives.
struct Recorder {
    Calls calls;
    Recorder() { g_seen = &calls; }
    ~Recorder() { g_seen = nullptr; }
    // A copy would break the link: g_seen points into the original, and the copy's destructor
    // would set it to null while the original still records.
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    // What one more frame reports.
    Calls frame(Sim& sim) {
        calls.clear();
        sim.step();
        return calls;
    }
};

}  // namespace

TEST(FrameHooks, EachHookReachesItsOverridersInCreationOrderAndARejoinKeepsThePlace) {
    // Declared before the Sim and so destroyed after it, which keeps the list valid for whatever
    // the behaviours report until the Sim is gone.
    Recorder record;
    Sim sim(50.0);  // one fixed step a frame
    auto make = [&](auto* component, const char* label) {
        component->label = label;
        return component;
    };
    auto* a = make(sim.add<UpdatesOpenly>("a"), "a");
    auto* b = make(sim.add<UpdatesPrivately>("b"), "b");
    make(sim.add<UpdatesThroughItsBase>("c"), "c");
    make(sim.add<LateOnly>("d"), "d");
    make(sim.add<FixedOnly>("e"), "e");
    // Built by type name, as documents and template copies do.
    auto* tmpl = engine::templates::create("T");
    static_cast<Named*>(tmpl->add_component(engine::registry::find("UpdatesPrivately")->create()))->label = "t";
    // The copy is made last, so its update comes after that of c. The template itself must not
    // report, hence a single "t.update" in the expected frame.
    engine::instantiate(tmpl);
    const Calls frame{"a.update", "b.update", "c.update", "t.update", "d.late"};
    EXPECT_EQ(record.frame(sim), frame) << "the start frame: starts come after the fixed steps";
    Calls full{"e.fixed"};
    full.insert(full.end(), frame.begin(), frame.end());
    EXPECT_EQ(record.frame(sim), full);

    a->set_enabled(false);
    b->game_object()->set_active(false);
    EXPECT_EQ(record.frame(sim), (Calls{"e.fixed", "c.update", "t.update", "d.late"}));
    // Switched back on in the opposite order, b before a. The full list must still begin with a,
    // since the place depends on creation and not on joining.
    b->game_object()->set_active(true);
    a->set_enabled(true);
    EXPECT_EQ(record.frame(sim), full);
}

TEST(FrameHooks, ABehaviourEnabledDuringUpdateJoinsFromTheNextPhase) {
    Recorder record;
    Sim sim;
    struct Both : Named {
        void update() override { seen(label + ".update"); }
        void late_update() override { seen(label + ".late"); }
    };
    struct Switcher : engine::Behaviour {
        engine::Behaviour* other = nullptr;
        void update() override {
            if (!other->enabled()) other->set_enabled(true);
        }
    };
    // Made before the other behaviour, so its update comes first. The one it enables would still
    // have its turn ahead in the same phase, and must be left out until late_update.
    auto* s = sim.add<Switcher>();
    auto* later = sim.add<Both>();
    later->label = "x";
    s->other = later;
    sim.step();
    later->set_enabled(false);
    EXPECT_EQ(record.frame(sim), (Calls{"x.late"})) << "enabled during the update phase: from late_update on";
    EXPECT_EQ(record.frame(sim), (Calls{"x.update", "x.late"}));
}

// A behaviour that comes and goes again between two frames (a form switched on and off at once)
// leaves nothing behind to join the lists that already run others.
TEST(FrameHooks, ABehaviourThatJoinsAndLeavesBeforeTheNextFrameIsNotCalled) {
    Recorder record;
    Sim sim;
    sim.add<UpdatesOpenly>("a")->label = "a";
    auto* b = sim.add<UpdatesOpenly>("b");
    b->label = "b";
    sim.step();
    // Ends disabled after joining and leaving again without a frame in between. A pending entry
    // left over from the middle step would show up as an extra "b.update".
    b->set_enabled(false);
    b->set_enabled(true);
    b->set_enabled(false);
    EXPECT_EQ(record.frame(sim), (Calls{"a.update"}));
    b->set_enabled(true);
    EXPECT_EQ(record.frame(sim), (Calls{"a.update", "b.update"}));
}

// The four routines wait for real time, a condition, a frame and game time, and all become ready
// in frame 3, since 3/60 s is 0.05 s. They must resume in the order they were started, not grouped
// by kind of wait.
TEST(Routines, WaitsOfEveryKindDueInOneFrameResumeInStartOrder) {
    Recorder record;
    Sim sim;
    struct Mixed : engine::Behaviour {
        engine::Routine Realtime() {
            co_await engine::wait_realtime(0.05);
            seen("realtime");
        }
        engine::Routine Condition() {
            co_await engine::wait_until([] { return engine::time::frame_count() >= 3; });
            seen("condition");
        }
        engine::Routine Frames() {
            // Loops without end, so this is the one routine still counted after the others have
            // finished.
            for (;;) {
                co_await engine::next_frame();
                if (engine::time::frame_count() == 3) seen("frame");
            }
        }
        engine::Routine Seconds() {
            co_await engine::wait_seconds(0.05);
            seen("seconds");
        }
    };
    auto* m = sim.add<Mixed>();
    m->start_routine(m->Realtime());
    m->start_routine(m->Condition());
    m->start_routine(m->Frames());
    m->start_routine(m->Seconds());
    EXPECT_EQ(sim.runtime().routine_count(), 4u);
    sim.frames(2);
    EXPECT_TRUE(record.calls.empty());
    EXPECT_EQ(record.frame(sim), (Calls{"realtime", "condition", "frame", "seconds"}))
        << "3 frames at 60 per second: 0.05 s";
    EXPECT_EQ(sim.runtime().routine_count(), 1u);
}

TEST(Routines, StoppingMostOfManyWaitingRoutinesLeavesTheRestOnTime) {
    Sim sim;
    struct Sleeper : engine::Behaviour {
        int woke = 0;
        engine::Routine Sleep(double s) {
            co_await engine::wait_seconds(s);
            ++woke;
        }
    };
    auto* s = sim.add<Sleeper>();
    std::vector<engine::RoutineHandle> handles;
    // Odd numbers sleep 1 s and even ones 2 s. Keeping the multiples of 3 leaves 100 routines, 50
    // of each length.
    for (int i = 0; i < 300; ++i) handles.push_back(s->start_routine(s->Sleep(i % 2 ? 1.0 : 2.0)));
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0) s->stop_routine(handles[i]);
    EXPECT_EQ(sim.runtime().routine_count(), 100u);
    // 59 frames end just short of 1 s; the sixtieth wakes the 50 short sleepers together. Removing
    // their neighbours must not have moved them by a frame.
    sim.frames(59);
    EXPECT_EQ(s->woke, 0);
    sim.step();
    EXPECT_EQ(s->woke, 50);
    sim.run_for(1.0);
    EXPECT_EQ(s->woke, 100);
    EXPECT_EQ(sim.runtime().routine_count(), 0u);
}

TEST(ScheduledCalls, DueCallsRunEarliestFirstTiesInTheOrderMadeAndCancelledOnesNever) {
    Sim sim;
    struct Caller : engine::Behaviour {};
    auto* c = sim.add<Caller>();
    std::vector<int> ran;
    // The number in the name makes it unique, so each cancel removes a single call. The delays
    // alternate, which mixes the two due times in the order of creation.
    for (int i = 0; i < 300; ++i) c->invoke("c" + std::to_string(i), i % 2 ? 0.25 : 0.5, [&ran, i] { ran.push_back(i); });
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0) c->cancel_invoke("c" + std::to_string(i));
    EXPECT_FALSE(c->is_invoking("c1"));
    EXPECT_TRUE(c->is_invoking("c3"));
    sim.run_for(1.0);
    std::vector<int> expected;
    for (int i = 3; i < 300; i += 6) expected.push_back(i);  // odd multiples of 3, due at 0.25 s
    for (int i = 0; i < 300; i += 6) expected.push_back(i);  // even ones, due at 0.5 s
    EXPECT_EQ(ran, expected);
    EXPECT_FALSE(c->is_invoking());
}
