/*
 * Spawns and collects pickups in a simulated scene, then checks counters, spawn points, saved
 * coins and sounds. A typical test builds a Field on a Sim, adds points, calls pass() to force a
 * spawn with queued draws, steps frames, then calls touch() to walk the player into the result. A
 * touch frees the point at once, but the pickup and the spawner's counts go later, so the lengths
 * of the simulated waits are part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Audio.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/ActivePlayer.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/SoundManager.hpp"
#include "game/world/Pickup.hpp"
#include "game/world/PickupBoxCast.hpp"
#include "game/world/PickupSpawmPoint.hpp"
#include "game/world/PickupSpawnerScript.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;

namespace {

// Points, templates and the spawner's mask must agree on this layer. The player is not put on it,
// so its body stays out of the spawner's search.
constexpr int kPickupLayer = 9;

// A spawner around a player at the origin, with one template of each kind.
struct Field {
    Sim& sim;
    GameObject* player = nullptr;
    PickupSpawnerScript* spawner = nullptr;
    // Index and PickupType value are the same number, so a queued draw of 2 yields the weapon at
    // templates[2].
    std::vector<Pickup*> templates;  // by PickupType value
    std::vector<std::pair<PickupType, Pickup*>> triggered;

    explicit Field(Sim& s) : sim(s) {
        player = sim.object("Robot");
        player->set_tag("Player");
        // Kept 40 units away until a test moves it, so nothing set up around the origin is touched
        // early.
        player->transform()->set_position({0, 0, -40});
        player->add_component<engine::Rigidbody>()->is_kinematic = true;
        player->add_component<engine::BoxCollider>()->size = {1, 3, 1};
        const char* names[] = {"Coin", "Diamond", "Weapon", "Health", "Ramp"};
        for (int i = 0; i < 5; ++i) {
            GameObject* t = engine::templates::create(names[i]);
            t->set_layer(kPickupLayer);
            auto* volume = t->add_component<engine::SphereCollider>();
            volume->is_trigger = true;
            auto* p = t->add_component<Pickup>();
            p->pickupType = static_cast<PickupType>(i);
            templates.push_back(p);
        }
        GameObject* s_obj = sim.object("PickupSpawner");
        // The object stays inactive while its fields are filled, so the spawner wakes with its
        // mask and templates in place.
        s_obj->set_active(false);
        spawner = s_obj->add_component<PickupSpawnerScript>();
        spawner->sphereCastMask = static_cast<int>(engine::physics::layer_bit(kPickupLayer));
        for (auto* t : templates) spawner->pickups.emplace_back(t);
        s_obj->set_active(true);
        // The lambda holds this Field's address, so the Field must stay where it was built for as
        // long as the event can fire.
        Pickup::PickupTriggeredEvent.subscribe([this](PickupType t, Pickup* p) { triggered.emplace_back(t, p); });
        // Raised after the spawner is active so that it can hear it. Pickups spawned later miss
        // this call, which the despawn test relies on.
        ActivePlayer::activePlayerEvent.raise(player->transform());
    }

    // The spawner's sphere meets the point's box, not its centre. With a one-unit box, a point at
    // x 10.4 begins at 9.9: radius 10 finds it, while its centre is still beyond the minimum
    // distance of 10.
    PickupSpawmPoint* point(const Vec3& at) {
        GameObject* go = sim.object("Point");
        go->set_layer(kPickupLayer);
        go->transform()->set_position(at);
        go->add_component<engine::BoxCollider>()->size = {1, 1, 1};
        return go->add_component<PickupSpawmPoint>();
    }

    // Runs a pass now with the spawner at the origin, the templates drawn in the order given.
    std::vector<Pickup*> pass(std::vector<double> draws) {
        player->transform()->set_position({0, 0, 0});
        engine::random::queue(std::move(draws));
        spawner->SpawnPickupsFunction();
        // Finds the pickups alive in the scene, including one a test laid down itself, but not the
        // templates.
        auto all = engine::find_objects_of_type<Pickup>();
        return all;
    }

    // The player's body walks into the pickup's volume.
    void touch(Pickup* p) {
        player->transform()->set_position(p->transform()->position());
        // The trigger is reported by physics, not by the move itself, so a few frames must pass
        // before the collection shows.
        sim.frames(6);
    }
};

}  // namespace

TEST(PickupSpawnerScript, SpawnsEveryFiveSecondsOnFarFreePointsUpToItsLimit) {
    Sim sim;
    Field field(sim);
    field.spawner->radius = 30;
    auto* a = field.point({10.4f, 0, 0});
    auto* b = field.point({0, 0, 14});
    auto* c = field.point({-16, 0, 0});
    auto* d = field.point({0, 0, -18});
    field.spawner->totalObjectsToSpawn = 3;
    // Draws 0, 1 and 3 choose coin, diamond and health for the first three points. The limit of 3
    // stops the pass before the fourth.
    engine::random::queue({0, 1, 3});
    field.player->transform()->set_position({0, 0, 0});
    // 4.9 seconds stop just short of the first pass and 0.2 more go just past it, which pins the
    // delay to about five seconds.
    sim.run_for(4.9);
    EXPECT_TRUE(engine::find_objects_of_type<Pickup>().empty());
    sim.run_for(0.2);
    auto made = engine::find_objects_of_type<Pickup>();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->pickupType, PickupType::COIN);
    EXPECT_EQ(made[0]->spawnPoint.get(), a);
    EXPECT_EQ(made[0]->transform()->position(), Vec3(10.4f, 0, 0));
    EXPECT_EQ(made[1]->spawnPoint.get(), b);
    EXPECT_EQ(made[2]->pickupType, PickupType::HEALTH);
    EXPECT_TRUE(a->occupied && b->occupied && c->occupied);
    EXPECT_FALSE(d->occupied);  // the limit was reached first
    EXPECT_EQ(field.spawner->currentObjects, 3);
    sim.run_for(5.0);
    EXPECT_EQ(engine::find_objects_of_type<Pickup>().size(), 3u);  // full: the next pass does nothing
}

TEST(PickupSpawnerScript, APointNearerThanTheMinimumEndsThePassWhateverComesAfter) {
    struct Case {
        const char* name;
        bool nearFirst;
        std::size_t spawned;
    };
    // Points are met in the order they were created here, not by distance. If the one at 5 comes
    // first, the pass ends with nothing placed; if it comes second, the one at 10.4 is already
    // filled and keeps its pickup.
    const Case cases[] = {{"near point reported first", true, 0}, {"near point reported second", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        Field field(sim);
        // Defaults: radius 10, pickupDistanceFromPlayer 10; a point's box reaches into the sphere.
        if (c.nearFirst) field.point({0, 0, 5});
        auto* far = field.point({10.4f, 0, 0});
        if (!c.nearFirst) field.point({0, 0, 5});
        EXPECT_EQ(field.pass({0}).size(), c.spawned);
        EXPECT_EQ(far->occupied, !c.nearFirst);
    }
}

TEST(PickupSpawnerScript, APointWithAPickupWithinTheMinimumDistanceIsSkipped) {
    Sim sim;
    Field field(sim);
    field.spawner->radius = 40;
    // The lying pickup is 7 from this point but about 33 from the other, sqrt(22² + 25²), so the
    // spacing rule of 10 rejects this one alone.
    auto* crowded = field.point({15, 0, 0});
    auto* clear = field.point({0, 0, 25});
    GameObject* lying = engine::instantiate(field.templates[1]->game_object(), Vec3(22, 0, 0));  // 7 from crowded
    sim.frames(1);
    auto all = field.pass({0});
    EXPECT_FALSE(crowded->occupied);
    EXPECT_FALSE(crowded->canSpawn);
    EXPECT_TRUE(clear->occupied);
    EXPECT_TRUE(clear->canSpawn);
    EXPECT_EQ(all.size(), 2u);
    // Two pickups are in the scene, but the spawner counts what it placed, not the one laid down
    // by the test.
    EXPECT_EQ(field.spawner->currentObjects, 1);
    (void)lying;
}

TEST(PickupSpawnerScript, WeaponsCountSeparatelyUntilTheirLimit) {
    Sim sim;
    Field field(sim);
    field.spawner->radius = 40;
    field.point({15, 0, 0});
    field.point({0, 0, 25});
    field.point({-25, 0, 0});
    // Three draws of 2 make three weapons. The first goes to the weapon count and fills it; the
    // other two go to currentObjects.
    field.pass({2, 2, 2});
    EXPECT_EQ(field.spawner->currentWeaponPickups, 1);
    EXPECT_EQ(field.spawner->currentObjects, 2);  // the second and third weapons count as ordinary
}

TEST(Pickup, ACollectedCoinPaysAHundredSavedFreesItsPointAtOnceAndItsCountASecondLater) {
    Sim sim;
    Field field(sim);
    engine::prefs::set_int(PrefKeys::Coins, 250);
    auto* spot = field.point({10.4f, 0, 0});
    auto made = field.pass({0});
    ASSERT_EQ(made.size(), 1u);
    // A Ref turns false when its object is destroyed, whereas the raw pointer in made would
    // dangle. It must be taken while the coin still exists.
    engine::Ref<GameObject> coin(made[0]->game_object());
    EXPECT_EQ(field.spawner->currentObjects, 1);
    sim.frames(1);

    field.touch(made[0]);
    ASSERT_EQ(field.triggered.size(), 1u);
    EXPECT_EQ(field.triggered[0].first, PickupType::COIN);
    EXPECT_FALSE(spot->occupied);
    EXPECT_EQ(engine::prefs::get_int(PrefKeys::Coins), 350);
    EXPECT_EQ(field.spawner->currentObjects, 1);
    sim.run_for(0.2);
    EXPECT_FALSE(coin);
    // Contact came within the six frames of touch(), so about one second has passed at the end of
    // this run, just before the count drops. The next 0.2 seconds go past that moment.
    sim.run_for(0.7);
    EXPECT_EQ(field.spawner->currentObjects, 1);
    sim.run_for(0.2);
    EXPECT_EQ(field.spawner->currentObjects, 0);

    sim.restart();  // saved at once: a crash now loses nothing
    EXPECT_EQ(engine::prefs::get_int(PrefKeys::Coins), 350);
}

// The coin's trigger meets two shapes of one body. They must count as one collection: one event,
// 100 coins, and a counter that ends at 0 rather than -1.
TEST(Pickup, APlayerWithSeveralCollidersTakesACoinOnce) {
    // A second shape on the same body, touching the coin together with the first.
    struct Case {
        const char* name;
        Vec3 at;
        float radius;
    };
    // The first sphere fits inside the player's box. The second reaches x 0.8, past the box side
    // at 0.5, so it can touch the coin where the box does not.
    for (const Case& c : {Case{"same centre", {0, 0, 0}, 0.5f}, Case{"arm", {0.4f, 0.5f, 0}, 0.4f}}) {
        SCOPED_TRACE(c.name);
        Sim sim;
        Field field(sim);
        GameObject* arm = field.player->create_child("Arm");
        arm->transform()->set_local_position(c.at);
        arm->add_component<engine::SphereCollider>()->radius = c.radius;
        field.point({10.4f, 0, 0});
        auto made = field.pass({0});
        ASSERT_EQ(made.size(), 1u);
        sim.frames(1);
        field.touch(made[0]);
        EXPECT_EQ(field.triggered.size(), 1u);
        EXPECT_EQ(engine::prefs::get_int(PrefKeys::Coins), 100);
        sim.run_for(1.1);
        EXPECT_EQ(field.spawner->currentObjects, 0);
    }
}

TEST(Pickup, ABodyLeavingAndComingBackTakesAPickupThatStayedAgain) {
    // Without a spawner nothing takes the coin away: each time the body enters is a collection.
    Sim sim;
    GameObject* player = sim.object("Robot");
    player->set_tag("Player");
    player->transform()->set_position({0, 0, -40});
    player->add_component<engine::Rigidbody>()->is_kinematic = true;
    player->add_component<engine::BoxCollider>()->size = {1, 3, 1};
    player->create_child("Arm")->add_component<engine::SphereCollider>()->radius = 0.5f;
    GameObject* coin = sim.object("Coin");
    coin->add_component<engine::SphereCollider>()->is_trigger = true;
    coin->add_component<Pickup>();
    int collected = 0;
    Pickup::PickupTriggeredEvent.subscribe([&](PickupType, Pickup*) { ++collected; });
    for (int visit = 1; visit <= 2; ++visit) {
        player->transform()->set_position({0, 0, 0});
        // Both waits are needed: physics has to report the entry, then the exit, before the next
        // arrival can count as a new entry. Box and arm arrive together, yet one visit adds one.
        sim.frames(6);
        player->transform()->set_position({0, 0, -40});
        sim.frames(6);
        EXPECT_EQ(collected, visit);
    }
}

TEST(Pickup, OtherKindsChangeNoPreferenceAndARampIsReportedAsACoin) {
    struct Case {
        PickupType type;
        PickupType reported;
    };
    const Case cases[] = {{PickupType::DIAMOND, PickupType::DIAMOND},
                          {PickupType::WEAPON, PickupType::WEAPON},
                          {PickupType::HEALTH, PickupType::HEALTH},
                          {PickupType::RAMP, PickupType::COIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Sim sim;
        Field field(sim);
        auto* spot = field.point({10.4f, 0, 0});
        // Type values double as template indexes, so the cast spawns the wanted kind. The ramp is
        // announced as COIN, yet the Coins key stays absent, so the announced type alone brings no
        // payment.
        auto made = field.pass({static_cast<double>(c.type)});
        ASSERT_EQ(made.size(), 1u);
        engine::Ref<GameObject> pickup(made[0]->game_object());
        sim.frames(1);
        field.touch(made[0]);
        ASSERT_EQ(field.triggered.size(), 1u);
        EXPECT_EQ(field.triggered[0].first, c.reported);
        EXPECT_FALSE(spot->occupied);
        sim.run_for(0.2);
        EXPECT_FALSE(pickup);
        for (const char* key : {PrefKeys::Coins, PrefKeys::Gems, PrefKeys::Diamonds})
            EXPECT_FALSE(engine::prefs::has_key(key)) << key;
    }
}

TEST(Pickup, ACollectedWeaponClearsTheWeaponCountAndLowersTheOtherCountASecondLater) {
    Sim sim;
    Field field(sim);
    field.point({10.4f, 0, 0});
    auto made = field.pass({2});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(field.spawner->currentWeaponPickups, 1);
    // Set by hand, because a weapon within its limit is not counted here and the value would be 0.
    // Starting at 2 makes the later drop to 1 visible.
    field.spawner->currentObjects = 2;
    sim.frames(1);
    field.touch(made[0]);
    sim.run_for(0.9);
    EXPECT_EQ(field.spawner->currentWeaponPickups, 1);
    EXPECT_EQ(field.spawner->currentObjects, 2);
    sim.run_for(0.2);
    EXPECT_EQ(field.spawner->currentWeaponPickups, 0);
    EXPECT_EQ(field.spawner->currentObjects, 1);
}

// Nothing sets the despawn distance, so it is 0: a pickup that knows the player is always "too
// far" and goes at its next check; one spawned after the last form switch never learns the player
// and stays.
TEST(Pickup, OnlyAPickupThatHeardOfThePlayerDespawnsByDistance) {
    Sim sim;
    Field field(sim);
    field.spawner->radius = 40;
    auto* first = field.point({15, 0, 0});
    auto made = field.pass({1});
    ASSERT_EQ(made.size(), 1u);
    engine::Ref<GameObject> early(made[0]->game_object());
    sim.run_for(10);
    EXPECT_TRUE(early);  // spawned after the player was announced: it never learns of it

    ActivePlayer::activePlayerEvent.raise(field.player->transform());  // a form switch
    field.player->transform()->set_position({0, 0, -3});
    std::vector<PickupType> gone;
    Pickup::PickupOutOfCameraViewEvent.subscribe([&](PickupType t, Pickup*) { gone.push_back(t); });
    // The clock ends at 13.2 seconds, before the pass due at 15, so the freed point is checked
    // before it could be filled again.
    sim.run_for(3.2);
    EXPECT_EQ(gone, std::vector<PickupType>{PickupType::DIAMOND});
    EXPECT_FALSE(early);
    EXPECT_FALSE(first->occupied);
}

TEST(PickupSpawnerScript, FindsATemplateByTypeAndDoesNothingWithoutAnActivePlayer) {
    Sim sim;
    Field field(sim);
    EXPECT_EQ(field.spawner->GetPickupByType(PickupType::WEAPON), field.templates[2]);
    // Leaves the coin template alone in the list, so looking up a ramp must give null rather than
    // some other kind.
    field.spawner->pickups.resize(1);
    EXPECT_EQ(field.spawner->GetPickupByType(PickupType::RAMP), nullptr);
    field.point({10.4f, 0, 0});
    // The point is free and a coin template remains, so the inactive player is what keeps this
    // pass empty.
    field.player->set_active(false);
    EXPECT_TRUE(field.pass({0}).empty());
    field.player->set_active(true);
    field.spawner->pickups.clear();  // nothing to place: the pass places nothing
    EXPECT_TRUE(field.pass({0}).empty());
}

TEST(PickupBoxCast, LogsWhatTheBoxAheadMeets) {
    Sim sim;
    GameObject* caster = sim.object("Caster");
    caster->add_component<engine::BoxCollider>();
    // The mask holds one layer, and the caster's own box is not put on it, so it cannot be the
    // hit. The wall's near face is at z 119.5, so the cast has to reach more than a hundred units.
    caster->add_component<PickupBoxCast>()->castLayer = static_cast<int>(engine::physics::layer_bit(kPickupLayer));
    GameObject* wall = sim.object("Wall");
    wall->set_layer(kPickupLayer);
    wall->transform()->set_position({0, 0, 120});
    wall->add_component<engine::BoxCollider>()->size = {10, 10, 1};
    sim.frames(3);
    EXPECT_TRUE(sim.logged("Hit : Wall"));
}

// A collected pickup sounds its clip once through the sound manager's effects; without the service it
// is taken silently.
TEST(Pickup, ACollectedPickupSoundsItsClipOnce) {
    for (bool service : {true, false}) {
        SCOPED_TRACE(service);
        Sim sim;
        if (service) {
            auto* sound = sim.add<SoundManager>("SoundManager");
            auto* fx = sim.object("Effects")->add_component<engine::AudioSource>();
            fx->set_play_on_awake(false);
            sound->effects = fx;
        }
        Field field(sim);
        // Set on the templates before the pass, since a spawned pickup gets its clip from the
        // template it is copied from.
        for (auto* t : field.templates) t->collectSound = engine::audio::clip("Pickup", 0.35);
        field.point({10.4f, 0, 0});
        auto made = field.pass({0});
        ASSERT_EQ(made.size(), 1u);
        sim.frames(1);
        EXPECT_TRUE(engine::audio::played_clips().empty());
        field.touch(made[0]);
        EXPECT_EQ(field.triggered.size(), 1u);
        EXPECT_EQ(engine::audio::played_clips(), service ? std::vector<std::string>{"Pickup"} : std::vector<std::string>{});
    }
}
