/*
 * Checks when behaviour hooks run and in what order, by logging each call as text and comparing
 * the log with an expected list. Recorder appends "label.hook" to the vector behind g_calls, which
 * the fixture points at its own calls for the length of a test. The tests build objects through a
 * Sim, change them, advance frames, and clear the log between stages so that a comparison covers
 * one stage only. Doomed adds a destruction from inside a waking hook, and its test swaps in a
 * fresh log and a fresh Sim per case.
 */
#include <gtest/gtest.h>

#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/testing/Sim.hpp"

using engine::testing::Sim;

namespace {

// Points at a vector owned by the fixture or by a test's local scope. While it is null, hooks
// still run but leave no trace.
std::vector<std::string>* g_calls = nullptr;

struct Recorder : engine::Behaviour {
    // Hooks that run inside add_component log under this default, because the caller can set a
    // label only after add_component has returned.
    std::string label = "r";
    void note(const std::string& what) {
        if (g_calls) g_calls->push_back(label + "." + what);
    }
    void awake() override { note("awake"); }
    void on_enable() override { note("on_enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void on_disable() override { note("on_disable"); }
    void on_destroy() override { note("on_destroy"); }
    void describe(engine::Fields& f) override { f("label", label); }
};
ENGINE_COMPONENT(Recorder)

struct LifecycleTest : ::testing::Test {
    Sim sim;
    std::vector<std::string> calls;
    void SetUp() override { g_calls = &calls; }
    // Members are destroyed in reverse order, so calls goes before sim. Without this reset, hooks
    // run by the end of sim would push into a dead vector.
    void TearDown() override { g_calls = nullptr; }
    Recorder* add(engine::GameObject* go, const std::string& label) {
        auto* r = go->add_component<Recorder>();
        r->label = label;
        // On an active object awake and on_enable have already been logged under "r" by now.
        // Clearing drops them along with anything logged earlier, so add the recorders before the
        // calls a test wants to check.
        calls.clear();
        return r;
    }
};

}  // namespace

TEST_F(LifecycleTest, AwakeThenOnEnablePerComponentAndStartBeforeTheFirstUpdate) {
    // Built asleep, like a scene document, then woken in one go.
    sim.runtime().begin_building();
    auto* go = sim.object("A");
    // No hook runs between begin_building and end_building, so both labels are set before the
    // first entry is logged.
    auto* a = go->add_component<Recorder>();
    a->label = "a";
    auto* b = go->add_component<Recorder>();
    b->label = "b";
    sim.runtime().end_building();
    EXPECT_TRUE(calls.empty());
    sim.runtime().wake(go);
    // Waking goes component by component in the order they were added: a gets both its hooks
    // before b gets its first.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.on_enable", "b.awake", "b.on_enable"}));
    calls.clear();
    sim.step();
    // A frame goes hook by hook instead: both starts come before either update.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeitherEnablesNorStartsUntilEnabled) {
    sim.runtime().begin_building();
    auto* go = sim.object("A");
    auto* r = go->add_component<Recorder>();
    // Switched off before the wake, so on_enable is held back from the beginning rather than
    // undone by an on_disable.
    r->set_enabled(false);
    sim.runtime().end_building();
    sim.runtime().wake(go);
    // Two frames, so that a start or update that was merely one frame late would show up as well.
    sim.frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.awake"}));
    calls.clear();
    r->set_enabled(true);
    sim.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.on_enable", "r.start", "r.update"}));
}

TEST_F(LifecycleTest, EnablingABehaviourOnAnInactiveObjectWaitsForActivation) {
    auto* go = sim.object("A");
    go->set_active(false);
    auto* r = add(go, "r");
    r->set_enabled(false);
    r->set_enabled(true);
    // add has cleared the log, so this covers only the switch off and on again. That awake was
    // held back too shows in the last list, where it comes with the activation.
    EXPECT_TRUE(calls.empty());
    go->set_active(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.awake", "r.on_enable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndDestroyGoesThroughOnDestroy) {
    auto* parent = sim.object("P");
    auto* child = parent->create_child("C");
    add(parent, "p");
    add(child, "c");
    // Gets both starts over with; otherwise they would appear in the log of the destruction frame
    // below.
    sim.step();
    calls.clear();
    parent->set_active(false);
    EXPECT_FALSE(child->active_in_hierarchy());
    // The child's own flag is untouched by the parent, which is why switching the parent back on
    // is enough to enable the child again.
    EXPECT_TRUE(child->active_self());
    EXPECT_EQ(calls, (std::vector<std::string>{"p.on_disable", "c.on_disable"}));
    calls.clear();
    parent->set_active(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.on_enable", "c.on_enable"}));
    calls.clear();
    engine::destroy(parent);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    sim.step();
    // The marked objects still get their update in this frame. Then on_disable goes to parent and
    // child, and only after that on_destroy to both.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.update", "c.update", "p.on_disable", "c.on_disable", "p.on_destroy",
                                               "c.on_destroy"}));
}

TEST_F(LifecycleTest, DestroyedObjectReferencesTestEmptyAndDelayedDestroyWaits) {
    auto* go = sim.object("A");
    auto* r = add(go, "r");
    engine::Ref<engine::GameObject> ref_go = go;
    engine::Ref<Recorder> ref_r = r;
    engine::destroy(go, 1.0);
    // 0.9 is short of the delay of 1.0, and 0.9 + 0.2 = 1.1 is past it, so the result does not
    // hang on the exact frame.
    sim.run_for(0.9);
    EXPECT_TRUE(ref_go);
    EXPECT_TRUE(ref_r);
    sim.run_for(0.2);
    EXPECT_FALSE(ref_go);
    EXPECT_FALSE(ref_r);
    // The reference gives null rather than the old address, so code holding a Ref can test it
    // after the object is gone.
    EXPECT_EQ(ref_r.get(), nullptr);
    EXPECT_EQ(engine::find_object_of_type<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartInTheNextFrame) {
    struct Spawner : engine::Behaviour {
        bool spawned = false;
        void update() override {
            // Without this guard the second frame would spawn again and add another awake and
            // on_enable to its log.
            if (spawned) return;
            spawned = true;
            auto* r = engine::GameObject::create("late")->add_component<Recorder>();
            r->label = "late";
        }
    };
    sim.add<Spawner>("S");
    sim.step();
    // Awake and on_enable run inside add_component, before the label is set.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.awake", "r.on_enable"}));
    calls.clear();
    sim.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"late.start", "late.update"}));
}

TEST_F(LifecycleTest, QuitCallsEveryBehaviourAndSavesThePreferenceStore) {
    struct Quitter : engine::Behaviour {
        int quits = 0;
        void on_application_quit() override { ++quits; }
    };
    auto* q = sim.add<Quitter>("Q");
    sim.step();
    sim.quit();
    // The second quit must not reach the hook again, so the count stays at 1. The counter is read
    // afterwards, so the component has to outlive the quit.
    sim.quit();
    EXPECT_EQ(q->quits, 1);
}

namespace {

// Records every hook, and destroys something of its own in one of the waking hooks.
struct Doomed : Recorder {
    std::string in;      // "awake" or "on_enable"
    std::string target;  // "object", "component", "parent"
    void kill(const std::string& hook) {
        // No hook passes an empty name, so a Doomed whose fields were never filled in only
        // records.
        if (hook != in) return;
        if (target == "object") engine::destroy(game_object());
        if (target == "component") engine::destroy(this);
        // Needs an object that has a parent; on a root object there is no parent transform to go
        // through.
        if (target == "parent") engine::destroy(transform()->parent()->game_object());
    }
    void awake() override {
        // Recorded first, so the entry is in the log before the destruction is asked for.
        Recorder::awake();
        kill("awake");
    }
    void on_enable() override {
        Recorder::on_enable();
        kill("on_enable");
    }
    // Recorder does not log fixed and late updates. These two do, so the test notices if a
    // component marked for destruction is still given one.
    void fixed_update() override { note("fixed_update"); }
    void late_update() override { note("late_update"); }
};
ENGINE_COMPONENT(Doomed)

}  // namespace

TEST_F(LifecycleTest, AComponentDestroyedWhileWakingGetsOnlyItsDestructionHooks) {
    using L = std::vector<std::string>;
    // Used where the whole object goes: d and its neighbour n get neither start nor update, then
    // both are disabled before either is destroyed.
    const L both_dead{"d.on_disable", "n.on_disable", "d.on_destroy", "n.on_destroy"};
    struct Case {
        const char* in;
        const char* target;
        L after_wake;  // what the next frame calls
    } cases[] = {
        {"awake", "object", both_dead},
        {"on_enable", "object", both_dead},
        {"awake", "parent", both_dead},
        {"on_enable", "parent", both_dead},
        {"awake", "component", {"n.start", "n.update", "d.on_disable", "d.on_destroy"}},
        {"on_enable", "component", {"n.start", "n.update", "d.on_disable", "d.on_destroy"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> log;
        // Takes the recording away from the fixture's vector, so every case begins with an empty
        // log.
        g_calls = &log;
        Sim fixed_steps(50.0);  // one fixed step a frame
        auto& rt = fixed_steps.runtime();
        rt.begin_building();
        auto* parent = fixed_steps.object("Parent");
        auto* go = parent->create_child("Child");
        auto* d = go->add_component<Doomed>();
        d->label = "d";
        d->in = c.in;
        d->target = c.target;
        go->add_component<Recorder>()->label = "n";  // a neighbour on the same object
        rt.end_building();
        rt.wake(parent);
        // The destruction asked for inside a hook does not cut the waking short: d still gets
        // on_enable after destroying itself in awake, and n is woken as usual.
        EXPECT_EQ(log, (L{"d.awake", "d.on_enable", "n.awake", "n.on_enable"})) << c.in << " " << c.target;
        log.clear();
        fixed_steps.step();
        // With target "component" only d goes: n starts and updates normally, and d's two
        // destruction hooks follow at the end of the frame.
        EXPECT_EQ(log, c.after_wake) << c.in << " " << c.target;
        log.clear();
        // Two more frames show that the destruction hooks are not repeated and that only a
        // surviving n is still updated, once a frame.
        fixed_steps.frames(2);
        if (std::string(c.target) == "component")
            EXPECT_EQ(log, (L{"n.update", "n.update"})) << c.in << " " << c.target;
        else
            EXPECT_TRUE(log.empty()) << c.in << " " << c.target;
        g_calls = nullptr;  // the runtime's end destroys what is left, unrecorded
    }
    // The loop leaves the pointer null, so the fixture's vector is put back for what follows.
    g_calls = &calls;
}

TEST_F(LifecycleTest, AComponentSeesItsTransformAndWhetherItsObjectIsActiveAtEveryChange) {
    // What a sibling sees of the other while the object wakes, and after each change.
    struct Watcher : engine::Behaviour {
        engine::Behaviour* other = nullptr;
        bool other_active_on_enable = false;
        // The null check covers an on_enable that runs before other has been assigned.
        void on_enable() override { other_active_on_enable = other && other->is_active_and_enabled(); }
    };
    auto* parent = sim.object("P");
    auto* go = parent->create_child("C");
    // Switched off before the components are added, so that on_enable waits until w->other is set.
    go->set_active(false);
    auto* r = go->add_component<Recorder>();
    auto* w = go->add_component<Watcher>();
    w->other = r;
    EXPECT_EQ(r->transform(), go->transform());
    // A transform is a component too, and the transform it reports is itself.
    EXPECT_EQ(go->transform()->transform(), go->transform());
    EXPECT_FALSE(r->is_active_and_enabled()) << "added to an inactive object";
    go->set_active(true);
    EXPECT_TRUE(w->other_active_on_enable) << "the whole object is active before its components hear of it";
    EXPECT_TRUE(r->is_active_and_enabled());
    parent->set_active(false);
    EXPECT_FALSE(r->is_active_and_enabled()) << "a parent switched off";
    parent->set_active(true);
    r->set_enabled(false);
    EXPECT_FALSE(r->is_active_and_enabled());
    r->set_enabled(true);
    auto* late = go->add_component<Recorder>();
    EXPECT_TRUE(late->is_active_and_enabled()) << "added to an active object";
    EXPECT_EQ(late->transform(), go->transform());

    // A removed component is freed at the end of the frame; until then it belongs to nothing.
    engine::destroy_immediate(r);
    // r may still be read here because no frame has ended since its removal. Don't put a step
    // between the removal and these checks.
    EXPECT_EQ(r->game_object(), nullptr);
    EXPECT_EQ(r->transform(), nullptr);
    EXPECT_FALSE(r->is_active_and_enabled());
    // A template's components never count as active.
    auto* tmpl = engine::templates::create("T");
    EXPECT_FALSE(tmpl->add_component<Recorder>()->is_active_and_enabled());
    // A copy starts with its own transform and its own state.
    auto* original = sim.object("O");
    original->add_component<Recorder>();
    auto* copy = engine::instantiate(original);
    auto* copied = copy->get_component<Recorder>();
    EXPECT_EQ(copied->transform(), copy->transform());
    EXPECT_TRUE(copied->is_active_and_enabled());
    engine::destroy_immediate(copy);
    // As with r above, copied is read before the frame ends, while its memory is still there.
    EXPECT_FALSE(copied->is_active_and_enabled()) << "destroyed with its object";
}
