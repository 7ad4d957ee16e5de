/*
 * Pins how the singleton bases answer when their instance is missing, present, doubled or
 * destroyed, and how the event bus depends on having a manager. Small local types stand in for
 * real services, so most bases are tried without any game logic. Duplicates are held through
 * engine::Ref, which turns false once its object is gone, and a step or a scene load comes before
 * that check. The bases differ mainly in whether a missing instance is created and what happens
 * after a destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/ComponentSingletons.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/EventManagerSingleton.hpp"
#include "game/core/PersistantSingleton.hpp"
#include "game/core/SceneInstance.hpp"
#include "game/core/Singleton.hpp"

using engine::testing::Sim;

namespace {

struct Service : Singleton<Service> {
    // Counts the enable calls that reach the serving object, so that a re-enable can be told from
    // the first start.
    int enables = 0;
    void OnApplicationQuitCallback() override {}
    void OnEnableCallback() override { ++enables; }
};
ENGINE_COMPONENT(Service)

struct Finder : PersistantSingleton<Finder> {};
ENGINE_COMPONENT(Finder)

struct Picked : ComponentSingleton<Picked> {};
ENGINE_COMPONENT(Picked)
struct Kept : ComponentSingletonPersistent<Kept> {};
ENGINE_COMPONENT(Kept)
struct Expiring : ExpiringSingleton<Expiring> {};
ENGINE_COMPONENT(Expiring)

struct LocalManager : engine::Behaviour {
    static inline engine::Static<engine::Ref<LocalManager>> instance;
    // The first object to wake claims the static slot; a later one finds it taken and its object
    // is destroyed.
    void awake() override { scene_instance::first_wins_unique(instance.get(), this); }
};
ENGINE_COMPONENT(LocalManager)

}  // namespace

TEST(ServiceSingleton, TheFirstEnabledObjectServesAndASecondDestroysItself) {
    Sim sim;
    EXPECT_EQ(Service::Instance(), nullptr) << "nothing is created on demand";
    auto* first = sim.add<Service>("First");
    engine::Ref<engine::GameObject> second = sim.add<Service>("Second")->game_object();
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(first->enables, 1);
    sim.step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Service::Instance(), first);
    // Disabling and re-enabling the service does not make it its own duplicate.
    first->set_enabled(false);
    first->set_enabled(true);
    sim.step();
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(first->enables, 2);
}

TEST(ServiceSingleton, SurvivesSceneLoadsAndReturnsNothingAfterQuit) {
    Sim sim;
    engine::SceneManager::register_builder("Empty", [](engine::Scene&) {});
    auto* s = sim.add<Service>("Svc");
    sim.runtime().scenes().load_now("Empty");
    EXPECT_TRUE(s->alive());
    EXPECT_EQ(Service::Instance(), s);
    sim.quit();
    EXPECT_EQ(Service::Instance(), nullptr);
}

TEST(PersistantSingletonBase, CreatesOnePersistentObjectWhenNoneExistsAndLogsOnce) {
    Sim sim;
    Finder* f = Finder::Instance();
    ASSERT_NE(f, nullptr);
    std::string type = engine::registry::name_of(typeid(Finder));
    EXPECT_EQ(f->game_object()->name(), "(singleton) " + type);
    // Being in the persistent scene is what lets the created object outlive a scene load.
    EXPECT_EQ(f->game_object()->scene(), sim.runtime().scenes().persistent());
    EXPECT_EQ(Finder::Instance(), f);
    // Instance has run twice by now, so a single line shows that the second call used the
    // remembered instance without creating or reporting again.
    EXPECT_EQ(sim.logs().size(), 1u);
    EXPECT_EQ(sim.logs()[0].text, "[Singleton] An instance of " + type + " is needed in the scene, so '(singleton) " +
                                      type + " (GameObject)' was created with DontDestroyOnLoad.");
}

TEST(PersistantSingletonBase, UsesAFoundInstanceAndComplainsAboutTwo) {
    Sim sim;
    auto* a = sim.add<Finder>("A");
    EXPECT_EQ(Finder::Instance(), a);
    EXPECT_TRUE(sim.logged("[Singleton] Using instance already created: A"));
    // The restart also clears the remembered instance; without that, A would still be the answer
    // and the search that notices two would not run.
    sim.restart();
    auto* b = sim.add<Finder>("B");
    sim.add<Finder>("C");
    EXPECT_EQ(Finder::Instance(), b);
    EXPECT_TRUE(sim.logged("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                           "Reopening the scene might fix it."));
}

TEST(SceneInstances, FirstWinsRemovesDuplicatesAndADestroyedSlotCountsAsEmpty) {
    Sim sim;
    auto* first = sim.add<LocalManager>("M1");
    engine::Ref<engine::GameObject> dup = sim.add<LocalManager>("M2")->game_object();
    sim.step();
    EXPECT_FALSE(dup);
    EXPECT_EQ(LocalManager::instance->get(), first);
    // The slot was last filled with this object. Once destroyed it must count as empty, or M3
    // would be taken for a duplicate and removed.
    engine::destroy(first->game_object());
    sim.step();
    auto* next = sim.add<LocalManager>("M3");
    EXPECT_EQ(LocalManager::instance->get(), next);
}

TEST(EventBus, TriggersListenersAndIgnoresUnknownNamesAndEarlyStops) {
    Sim sim;
    EventAction never([] {});
    EventManager::StopListening("Destroy", never);  // no manager found yet: nothing, not even an error
    EXPECT_TRUE(sim.logs().empty());
    sim.add<EventManager>("Bus");
    int hits = 0;
    // The action is kept in a variable because StopListening has to be given the same one that was
    // registered.
    EventAction on_destroy([&] { ++hits; });
    EventManager::StartListening("Destroy", on_destroy);
    EventManager::TriggerEvent("Destroy");
    // A name without listeners does nothing, so hits stays at 1.
    EventManager::TriggerEvent("Nobody");
    EXPECT_EQ(hits, 1);
    EventManager::StopListening("Destroy", on_destroy);
    EventManager::TriggerEvent("Destroy");
    EXPECT_EQ(hits, 1);
}

TEST(EventBus, WithoutAManagerListeningLogsTheError) {
    Sim sim;
    // Unlike StopListening, which stays silent, registering without a manager reports an error,
    // since the listener has nowhere to go.
    EventManager::StartListening("Destroy", EventAction([] {}));
    EXPECT_TRUE(sim.logged("There needs to be one active EventManager script on a GameObject in your scene."));
}

TEST(HiddenSingletonPersistentBase, FindsOrCreatesAndRemovesLaterDuplicates) {
    Sim sim;
    using VantaTechnologyLibrary::Managers::EventManagerSingleton;
    EventManagerSingleton* made = EventManagerSingleton::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(EventManagerSingleton::Instance(), made);
    engine::Ref<engine::GameObject> dup = sim.add<EventManagerSingleton>("Dup")->game_object();
    sim.step();
    EXPECT_FALSE(dup);
    EXPECT_TRUE(made->alive());
}

TEST(OtherSingletonBases, FirstFoundCreatedWhenMissingKeptAcrossLoadsOrEmptyAfterADestruction) {
    Sim sim;
    engine::SceneManager::register_builder("Empty", [](engine::Scene&) {});
    auto* a = sim.add<Picked>("A");
    sim.add<Picked>("B");
    EXPECT_EQ(Picked::Instance(), a);
    EXPECT_TRUE(sim.logged("There is more than one Picked in the scene."));

    EXPECT_EQ(Kept::Instance(), nullptr) << "never creates";
    auto* kept = sim.add<Kept>("Kept");
    engine::Ref<engine::GameObject> later = sim.add<Kept>("Later")->game_object();
    // The kept instance outlives the load, and the second one is gone by the end of it.
    sim.runtime().scenes().load_now("Empty");
    EXPECT_FALSE(later);
    EXPECT_EQ(Kept::Instance(), kept);

    Expiring* made = Expiring::Instance();
    ASSERT_NE(made, nullptr);
    engine::destroy(made->game_object());
    sim.step();
    // This base creates its instance when none was ever made, but after a destruction it gives
    // null and does not build a replacement.
    EXPECT_EQ(Expiring::Instance(), nullptr);
}
