/*
 * Buildings take damage in hits: each one that leaves health starts the shake tween, and the one
 * that uses it up stops the shake, frees the rubble, sinks the building and may report to the
 * quest. The tests build such a building in code with both tweens and check what follows each hit.
 * The last test covers the shared effect that is moved to the place of a hit and started again
 * there.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/tween/TweenSet.hpp"
#include "game/core/Tags.hpp"
#include "game/world/Destructables.hpp"
#include "game/world/VFXManager.hpp"
#include "tests/game/world/WorldFakes.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;
using engine::tween::TweenDescription;
using engine::tween::TweenSet;
using engine::tween::TweenType;

namespace {

// A building as a scene gives it: tagged, a box volume, its two tweens and its rubble as a child.
struct Building {
    // Plain pointers that own nothing: the objects live in the Sim passed to make_building, so use
    // them while that Sim exists.
    GameObject* root;
    GameObject* rubble;
    Destructables* building;
    TweenSet* tweens;
};

Building make_building(Sim& sim) {
    GameObject* root = sim.object("Building");
    // Kept inactive until tweens and rubble are set, so that the components are enabled with their
    // setup complete.
    root->set_active(false);
    root->set_tag(Tags::Buildings);
    root->transform()->set_position({30, 0, 10});
    root->add_component<engine::BoxCollider>()->size = {12, 24, 12};
    auto* tweens = root->add_component<TweenSet>();
    TweenDescription hit;
    hit.id = "hit";
    hit.type = TweenType::ShakePosition;
    hit.duration = 0.4f;
    hit.end_vector = {0.5f, 0, 0.5f};
    // Neither tween may start by itself, or the building would shake or sink before anyone hits
    // it.
    hit.autoplay = false;
    TweenDescription destroyed;
    destroyed.id = "destroyed";
    destroyed.type = TweenType::LocalMove;
    // Relative, so the end vector is a way to go and not a target: the building sinks 26 from
    // wherever it stands, more than the 24 of its box height.
    destroyed.relative = true;
    destroyed.duration = 2;
    destroyed.end_vector = {0, -26, 0};
    destroyed.autoplay = false;
    tweens->tweens = {hit, destroyed};
    GameObject* rubble = root->create_child("Rubble");
    rubble->set_active(false);
    auto* building = root->add_component<Destructables>();
    building->destroyedObj = rubble;
    root->set_active(true);
    return {root, rubble, building, tweens};
}

}  // namespace

TEST(Destructables, ShakesOnTheFirstTwoHitsAndCollapsesOnceOnTheThird) {
    Sim sim;
    auto* quest = sim.add<world_test::FakeQuest>("QuestManager");
    Building b = make_building(sim);
    b.building->questDestructable = true;
    EXPECT_FALSE(b.tweens->tween("hit").is_playing());

    b.building->DealDamage(40);
    // 40 of the full 100 are gone; the second hit leaves 20, and the third takes more than that.
    EXPECT_EQ(b.building->currentHealth, 60);
    EXPECT_TRUE(b.tweens->tween("hit").is_playing());
    sim.run_for(0.5);
    EXPECT_FALSE(b.tweens->tween("hit").is_playing());  // one shake, done

    b.building->DealDamage(40);
    EXPECT_TRUE(b.tweens->tween("hit").is_playing());
    EXPECT_FALSE(b.rubble->active_self());
    // A quarter of the 0.4 s shake, so the third hit finds it still running.
    sim.run_for(0.1);

    // The third hit lands mid-shake: the shake stops, the building sinks, the rubble stays behind.
    b.building->DealDamage(40);
    EXPECT_FALSE(b.tweens->tween("hit").is_playing());
    // Stopped but not complete means that the shake was broken off, not run to its end.
    EXPECT_FALSE(b.tweens->tween("hit").is_complete());
    EXPECT_TRUE(b.tweens->tween("destroyed").is_playing());
    EXPECT_FALSE(b.root->get_component<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(b.rubble->active_self());
    // The rubble has to leave its parent before the sinking, or it would go down with the
    // building.
    EXPECT_EQ(b.rubble->transform()->parent(), nullptr);
    // The shake moves up to 0.5 in x and in z, at most about 0.71 in total, so 0.75 allows for
    // rubble dropped in the middle of it.
    EXPECT_LT(engine::distance(b.rubble->transform()->position(), Vec3(30, 0, 10)), 0.75f);  // where it shook
    EXPECT_EQ(quest->buildings, 1);

    // A volume still touching the rubble counts nothing more.
    b.building->DealDamage(40);
    EXPECT_EQ(quest->buildings, 1);
    // Longer than the two seconds of sinking, which start from y = 0 and end at -26.
    sim.run_for(2.5);
    EXPECT_NEAR(b.root->transform()->position().y, -26, 1e-3);
}

TEST(Destructables, ReportsToTheQuestOnlyWhenFlaggedAndAQuestIsRunning) {
    struct Case {
        const char* name;
        bool flagged;
        bool questManager;
        bool current;
        int reported;
    };
    const Case cases[] = {
        {"flagged, quest running", true, true, true, 1},
        {"flagged, no current quest", true, true, false, 0},
        {"flagged, no quest manager", true, false, false, 0},
        {"not flagged, quest running", false, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        world_test::FakeQuest* quest = nullptr;
        if (c.questManager) {
            quest = sim.add<world_test::FakeQuest>("QuestManager");
            quest->current = c.current;
        }
        Building b = make_building(sim);
        b.building->questDestructable = c.flagged;
        // 100 uses up the full health in one hit, so every case collapses and shows its rubble;
        // the cases differ in the report alone.
        b.building->DealDamage(100);
        EXPECT_TRUE(b.rubble->active_self());
        if (quest) {
            EXPECT_EQ(quest->buildings, c.reported);
        }
    }
}

TEST(Destructables, ComesBackToFullHealthWhenEnabledAndWorksWithoutTweens) {
    Sim sim;
    GameObject* root = sim.object("Shed");
    auto* shed = root->add_component<Destructables>();
    shed->maxHealth = 50;
    // maxHealth was changed after the component was added, so the object is switched off and on to
    // refill currentHealth from the new 50.
    root->set_active(false);
    root->set_active(true);
    EXPECT_EQ(shed->currentHealth, 50);
    shed->DealDamage(20);  // no tween set, no rubble: nothing to show, nothing breaks
    shed->DealDamage(30);
    EXPECT_EQ(shed->currentHealth, 0);
}

TEST(VFXManager, TheHitEffectRestartsAtEachHitPlace) {
    Sim sim;
    auto* vfx = sim.add<VFXManager>("VFX");
    auto* second = sim.add<VFXManager>("VFX2");
    EXPECT_EQ(VFXManager::instance.get().get(), vfx);  // the first one
    (void)second;
    GameObject* effect = sim.object("BuildingHit");
    int starts = 0;
    struct Counter : engine::Behaviour {
        int* n = nullptr;
        void on_enable() override {
            if (n) ++*n;
        }
    };
    // The counter gets its pointer after it was added to an active object, so that first enabling
    // is not counted.
    effect->add_component<Counter>()->n = &starts;
    vfx->buildingHit = effect;
    GameObject* hitPlace = sim.object("Fist");
    hitPlace->transform()->set_position({4, 2, 1});
    vfx->BuildingHitParticles(hitPlace->transform());
    vfx->BuildingHitParticles(hitPlace->transform());
    // The effect was active before the first hit, so two starts mean that each call switched it
    // off and on again; just setting it active would start nothing.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(effect->transform()->position(), Vec3(4, 2, 1));
    EXPECT_TRUE(effect->active_self());
}
