// The first-run tutorial: its steps end after their delays in real time, it reports each step once in
// order, a finished tutorial switches the gameplay city to normal play, and a later run skips it.
#include <gtest/gtest.h>

#include "engine/anim/PlayableDirector.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/RouteGuidance.hpp"
#include "game/core/SoundManager.hpp"
#include "game/missions/LocalGameManager.hpp"
#include "game/missions/UIManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/services/FbAnalytics.hpp"
#include "game/ui/TutorialGoals.hpp"
#include "game/ui/TutorialManager.hpp"

using engine::GameObject;
using engine::testing::Sim;
namespace prefs = engine::prefs;

namespace {

std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& n : engine::analytics::names())
        if (n != "login") out.push_back(n);
    return out;
}

GameObject* hidden(Sim& sim, const std::string& name) {
    GameObject* go = sim.object(name);
    go->set_active(false);
    return go;
}

// A tutorial of `steps` steps, each showing one object, on a scene with analytics switched on. Its
// manager starts in the first frame.
struct TutorialScene {
    Sim sim;
    TutorialManager* manager = nullptr;
    GameObject* fader = nullptr;
    GameObject* loading = nullptr;
    GameObject* normalPlay = nullptr;
    std::vector<GameObject*> shown;

    explicit TutorialScene(int steps, float delay = 1) {
        auto* fb = sim.add<FbAnalytics>("FbAnalytics");
        sim.run_until([&] { return fb->AnalyticsLoaded; }, 2.0);
        fader = hidden(sim, "Fader");
        loading = hidden(sim, "Loading");
        normalPlay = hidden(sim, "NormalPlay");
        GameObject* host = hidden(sim, "TutorialManager");
        manager = host->add_component<TutorialManager>();
        manager->fader = fader;
        manager->loadingPanel = loading;
        manager->enableAfterCompletion = {normalPlay};
        for (int i = 0; i < steps; ++i) {
            shown.push_back(hidden(sim, "Step" + std::to_string(i)));
            Tutorial step;
            step.objectsToEnableDisable = {shown.back()};
            step.stepDelay = delay;
            manager->tutorials.push_back(step);
        }
    }
    void begin() {
        manager->game_object()->set_active(true);
        sim.step();
    }
    std::vector<bool> steps_shown() const {
        std::vector<bool> out;
        for (auto* s : shown) out.push_back(s->active_self());
        return out;
    }
};

}  // namespace

// A step ends stepDelay seconds after the call: the fade and the report come 1 s before the switch
// (at once for a delay of 1, at 2 s for 3), and a delay of 0 switches at once. The waits are in real
// time: they run with the game frozen.
TEST(Tutorial, AStepEndsAfterItsDelayInRealTimeWithTheFadeAndReportASecondBeforeTheSwitch) {
    struct Case {
        float delay;
        double fadeAt, switchAt;
    };
    for (const Case c : {Case{1, 0, 1}, Case{3, 2, 3}, Case{0, 0, 0}}) {
        SCOPED_TRACE("stepDelay " + std::to_string(c.delay));
        TutorialScene t(2, c.delay);
        t.begin();
        engine::time::set_time_scale(0);
        t.manager->EnableNextTutorial();
        if (c.fadeAt > 0) {
            t.sim.run_for(c.fadeAt - 0.05);
            EXPECT_FALSE(t.fader->active_self());
            EXPECT_EQ(events(), std::vector<std::string>{"TUT_ST"});
            t.sim.run_for(0.1);
        }
        EXPECT_TRUE(t.fader->active_self());
        EXPECT_EQ(events(), (std::vector<std::string>{"TUT_ST", "TUT_PT_0"}));
        const double now = c.fadeAt > 0 ? c.fadeAt + 0.05 : 0;
        if (c.switchAt > now) {
            t.sim.run_for(c.switchAt - now - 0.1);
            EXPECT_EQ(t.steps_shown(), (std::vector<bool>{true, false}));
            t.sim.run_for(0.15);
        }
        EXPECT_EQ(t.steps_shown(), (std::vector<bool>{false, true}));
        EXPECT_EQ(t.manager->currentTutorial, 1);
        EXPECT_TRUE(t.sim.logged("1Current Tutorial"));
    }
}

// Three steps report their start, each step from 0 and the end, in this order; the end marks the
// tutorial done, freezes the game behind the loading panel, and the step's button stops at once.
TEST(Tutorial, ThreeStepsSendStartEachStepAndEndInOrderAndTheEndFreezesBehindTheLoadingPanel) {
    TutorialScene t(3);
    auto* button = t.sim.object("Button")->add_component<engine::ui::Button>();
    t.manager->tutorials[2].interactiveButton = button;
    t.begin();
    EXPECT_TRUE(t.sim.logged("Tutorial Started"));
    EXPECT_EQ(t.steps_shown(), (std::vector<bool>{true, false, false}));
    for (int step = 0; step < 3; ++step) {
        t.manager->EnableNextTutorial();
        if (step == 2) {
            EXPECT_FALSE(button->interactable()) << "the last step's button stops as its ending begins";
        }
        t.sim.run_for(1.1);
    }
    EXPECT_EQ(events(), (std::vector<std::string>{"TUT_ST", "TUT_PT_0", "TUT_PT_1", "TUT_PT_2", "TUT_END"}));
    EXPECT_EQ(t.steps_shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(prefs::get_int("TutorialComplete", 0), 1);
    EXPECT_EQ(engine::time::time_scale(), 0.0f);
    EXPECT_TRUE(t.loading->active_self());
    EXPECT_FALSE(t.normalPlay->active_self()) << "normal play comes with the scene loaded afresh";
}

// A second call while a step is ending is ignored: the step is reported once and the next one shown;
// on the last step the end is sent once.
TEST(Tutorial, ASecondCallWhileAStepIsEndingIsIgnored) {
    TutorialScene t(2);
    t.begin();
    t.manager->EnableNextTutorial();
    t.sim.run_for(0.5);
    t.manager->EnableNextTutorial();
    t.sim.run_for(1.0);
    EXPECT_EQ(t.manager->currentTutorial, 1);
    EXPECT_EQ(t.steps_shown(), (std::vector<bool>{false, true}));
    t.manager->EnableNextTutorial();
    t.manager->EnableNextTutorial();
    t.sim.run_for(0.5);
    t.manager->EnableNextTutorial();
    t.sim.run_for(2.0);
    t.manager->EnableNextTutorial();  // after the end
    t.sim.run_for(1.0);
    EXPECT_EQ(events(), (std::vector<std::string>{"TUT_ST", "TUT_PT_0", "TUT_PT_1", "TUT_END"}));
    EXPECT_EQ(t.sim.log_count("1Current Tutorial"), 1);
}

// When the manager starts: a new player gets the first step; one who finished the tutorial gets the
// normal level set-up and the manager switches itself off; an empty list shows and reports nothing.
TEST(Tutorial, ItsStartShowsTheFirstStepOrTheNormalSetUpOnceFinished) {
    struct Case {
        const char* name;
        int complete;
        int steps;
        bool firstStep, normalPlay, managerOn;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"new player", 0, 2, true, false, true, {"TUT_ST"}},
        {"finished", 1, 2, false, true, false, {}},
        {"no steps", 0, 0, false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialScene t(c.steps);
        prefs::set_int("TutorialComplete", c.complete);
        t.begin();
        if (c.steps > 0) {
            EXPECT_EQ(t.shown[0]->active_self(), c.firstStep);
        }
        EXPECT_EQ(t.normalPlay->active_self(), c.normalPlay);
        EXPECT_EQ(t.manager->game_object()->active_self(), c.managerOn);
        EXPECT_EQ(events(), c.sent);
        EXPECT_EQ(t.sim.logged("Tutorial Started"), c.firstStep);
    }
}

// The second set-up object: started, it switches the scene to normal play (the robot camera off, the
// listed objects and the traffic on) and itself off, the tutorial left as it was; as the handler of a
// finished timeline it also marks the tutorial done. Its other two controls show the robot camera
// and let the game run.
TEST(Tutorial, TheModesSetUpSwitchesToNormalPlayAndOnlyTheTimelinesEndMarksTheTutorialDone) {
    for (bool timeline : {false, true}) {
        SCOPED_TRACE(timeline ? "a finished timeline" : "its start");
        Sim sim;
        GameObject* host = hidden(sim, "NormalPlay");
        auto* mode = host->add_component<TutorialHandlingAccordingMode>();
        GameObject* camera = sim.object("RobotCamera");
        GameObject* level = hidden(sim, "LocalGameManager");
        GameObject* traffic = hidden(sim, "TrafficSystem");
        mode->enableRobotCamera = {camera};
        mode->enableAfterCompletion = {level};
        mode->trafficSystem = traffic;
        prefs::set_int("TutorialComplete", 0);
        if (timeline) {
            auto* director = sim.add<engine::PlayableDirector>("Director");
            host->set_active(true);  // its start runs first, as it would in the scene
            sim.step();
            camera->set_active(true);
            host->set_active(true);
            mode->EnableObjectsAfterCompletion(*director);
        } else {
            host->set_active(true);
            sim.step();
        }
        EXPECT_FALSE(camera->active_self());
        EXPECT_TRUE(level->active_self());
        EXPECT_TRUE(traffic->active_self());
        EXPECT_FALSE(host->active_self());
        EXPECT_EQ(prefs::get_int("TutorialComplete", 0), timeline ? 1 : 0);

        mode->EnableObjectsInTutorial();
        EXPECT_TRUE(camera->active_self());
        engine::time::set_time_scale(0);
        mode->StartTutoiralForMode();
        EXPECT_EQ(engine::time::time_scale(), 1.0f);
    }
}

// ---- the tutorial of the gameplay city

namespace {

// An object of the active scene by its path, shown or not.
GameObject* object_at(const std::string& path) {
    const auto slash = path.find('/');
    for (GameObject* root : engine::scenes::active()->root_game_objects()) {
        if (root->name() != path.substr(0, slash)) continue;
        if (slash == std::string::npos) return root;
        engine::Transform* child = root->transform()->find(path.substr(slash + 1));
        return child ? child->game_object() : nullptr;
    }
    return nullptr;
}

struct City {
    Sim sim;
    explicit City(double fps = 60) : sim(fps) { load(); }
    void load() {
        auto* fb = sim.add<FbAnalytics>("FbAnalytics");
        sim.run_until([&] { return fb->AnalyticsLoaded; }, 2.0);
        std::string error;
        ASSERT_TRUE(sim.runtime().scenes().load_now("Gameplay", &error)) << error;
        sim.frames(3);
    }
    engine::CharacterController* player() const {
        return PlayerManager::instance.get()->animalController->get_component<engine::CharacterController>();
    }
    TutorialManager* tutorial() const { return engine::find_object_of_type<TutorialManager>(); }
    // The objects of normal play are on (the traffic, the level's managers, the default interface).
    std::vector<bool> normal_play() const {
        std::vector<bool> out;
        for (const char* path : {"TrafficSystem", "LocalGameManager", "Police", "MissionCanvas/GameplayUi"})
            out.push_back(object_at(path)->active_in_hierarchy());
        return out;
    }
    void tap(const char* button) {
        engine::input::press_virtual_button(button, true);
        sim.step();
        engine::input::press_virtual_button(button, false);
        sim.step();
    }
    // The step on screen after the last one ended.
    void next_step() { sim.run_for(1.1); }
};

}  // namespace

// A new player's first level play is the tutorial: with the city's traffic, level play and default
// interface off, they press start, walk to the marker, attack, transform and interact at the terminal
// (on the interact key), after which the scene loads afresh, 4 s later in real time, into normal
// play; the next run of the game skips the tutorial.
TEST(Tutorial, TheCitysTutorialIsPlayedThroughTheControlsThenNormalPlayAndTheNextRunSkipsIt) {
    City city;
    TutorialManager* tm = city.tutorial();
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(city.normal_play(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(LocalGameManager::instance.get().get(), nullptr);
    EXPECT_TRUE(object_at("TutorialCanvas/Welcome")->active_in_hierarchy());

    auto* start = object_at("TutorialCanvas/Welcome/StartButton")->get_component<engine::ui::Button>();
    EXPECT_NE(start->game_object()->get_component<PlayButtonClickSound>(), nullptr)
        << "it clicks as the menus do";
    ASSERT_TRUE(start->click());
    city.next_step();
    ASSERT_EQ(tm->currentTutorial, 1);
    GameObject* marker = object_at("TutorialMarker");
    EXPECT_TRUE(marker->active_self());
    RouteGuidance* route = PlayerManager::instance.get()->pathFinder.get();
    EXPECT_TRUE(route->showPath);
    EXPECT_EQ(route->target.get(), marker->transform());
    EXPECT_EQ(object_at("TutorialCanvas/Move/Text")->get_component<engine::ui::Text>()->text(),
              "Walk to the green marker: W A S D to move, hold Left Shift to run");
    // Walking: the character stands in the marker from the next physics step.
    city.player()->transform()->set_position(marker->transform()->position());
    city.sim.frames(3);
    city.next_step();
    ASSERT_EQ(tm->currentTutorial, 2);

    for (int i = 0; i < 2; ++i) {
        city.tap("MeeleButton");
        city.sim.run_for(1.0);
    }
    EXPECT_EQ(tm->currentTutorial, 2) << "two attacks of three";
    city.tap("MeeleButton");
    city.next_step();
    ASSERT_EQ(tm->currentTutorial, 3);

    city.tap("Transform");
    EXPECT_EQ(city.player()->form, engine::CharacterForm::Vehicle);
    city.next_step();
    ASSERT_EQ(tm->currentTutorial, 4);
    GameObject* terminal = object_at("TutorialTerminal");
    EXPECT_EQ(route->target.get(), terminal->transform());

    city.player()->transform()->set_position(terminal->transform()->position() + engine::Vec3(-2, 0, 0));
    city.sim.frames(3);
    ASSERT_TRUE(object_at("MissionCanvas/InteractButton")->active_self()) << "offered at the terminal";
    engine::input::feed_key(engine::input::Key::F, true);
    city.sim.step();
    engine::input::feed_key(engine::input::Key::F, false);
    city.sim.run_for(1.1);
    EXPECT_EQ(events(), (std::vector<std::string>{"TUT_ST", "TUT_PT_0", "TUT_PT_1", "TUT_PT_2", "TUT_PT_3",
                                                  "TUT_PT_4", "TUT_END"}));
    EXPECT_EQ(engine::time::time_scale(), 0.0f);
    EXPECT_TRUE(object_at("MissionPanels/LoadingPanel")->active_self());

    engine::Ref<GameObject> oldScene(tm->game_object());
    city.sim.run_for(3.8);
    EXPECT_TRUE(oldScene) << "the scene loads 1 s + 3 s after the end";
    city.sim.run_for(0.4);
    EXPECT_FALSE(oldScene);
    city.sim.frames(3);
    EXPECT_EQ(city.tutorial(), nullptr) << "finished: the manager switched itself off";
    EXPECT_EQ(city.normal_play(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(engine::time::time_scale(), 1.0f) << "level play runs";

    prefs::save();
    city.sim.restart();
    engine::analytics::reset_analytics_data();
    city.load();
    EXPECT_EQ(city.tutorial(), nullptr);
    EXPECT_FALSE(object_at("TutorialCanvas/Welcome")->active_in_hierarchy());
    EXPECT_EQ(city.normal_play(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(events(), std::vector<std::string>{});
}

// Tapping the attack button as fast as it goes (a press every other frame) at 30 frames a second
// starts the next attack in the very frame the last one ends (an attack lasts an even number of
// frames): the attack step counts every start all the same.
TEST(Tutorial, TheAttackStepCountsAttacksThatFollowEachOtherAtOnce) {
    City city(30);
    TutorialManager* tm = city.tutorial();
    ASSERT_NE(tm, nullptr);
    ASSERT_TRUE(object_at("TutorialCanvas/Welcome/StartButton")->get_component<engine::ui::Button>()->click());
    city.next_step();
    city.player()->transform()->set_position(object_at("TutorialMarker")->transform()->position());
    city.sim.frames(3);
    city.next_step();
    ASSERT_EQ(tm->currentTutorial, 2);

    int started = 0;
    city.player()->mode_started.subscribe([&started](int) { ++started; });
    const double attack = city.player()->attack_duration;
    const double until = engine::time::time() + 3 * attack + 0.1;
    while (engine::time::time() < until && started < 3) city.tap("MeeleButton");
    ASSERT_EQ(started, 3);
    city.next_step();
    EXPECT_EQ(tm->currentTutorial, 3);
}
