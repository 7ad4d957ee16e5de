/*
 * Runs small player components in a simulated world and checks what they do when their objects are
 * enabled, disabled or started: announcing a transform, hiding an effect, resetting a bone,
 * mounting weapons, filling bars. Where a component needs its references first, the objects are
 * built between begin_building and end_building and woken afterwards, so the fields are filled in
 * before the component acts on them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/player/ActivePlayerScript.hpp"
#include "game/player/PlayerSpecification.hpp"
#include "game/player/RagDollResetter.hpp"
#include "game/player/TransfomationParticleHandler.hpp"
#include "game/player/WeaponEquipPoints.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;

namespace {

// Sets a reference field by its name, as a scene document does.
void set_ref(engine::Component& c, const std::string& field, engine::Object* target) {
    // The field list gives access to private fields too. A refused assignment is reported here but
    // ends only this helper, because ASSERT returns from the function it stands in.
    for (auto& f : engine::list_fields(c)) {
        if (f.name == field) {
            ASSERT_TRUE(f.ref.ref_ops().assign(f.ref.ptr, target));
        }
    }
}

}  // namespace

TEST(ActivePlayerScript, EveryEnableBroadcastsTheObjectThatIsNowActive) {
    Sim sim;
    auto* robot = sim.object("Robot");  // enabled with no listener: nothing happens
    robot->add_component<ActivePlayerScript>();
    std::vector<engine::Transform*> heard;
    auto token = ActivePlayerScript::activePlayerEvent.subscribe([&](engine::Transform* t) { heard.push_back(t); });
    auto* car = sim.object("Car");
    // Switched off before the component is added, so that adding it announces nothing yet.
    car->set_active(false);
    car->add_component<ActivePlayerScript>();
    EXPECT_TRUE(heard.empty());
    // A form switch: the robot goes, the car comes.
    robot->set_active(false);
    // Only enabling is heard: the robot going off adds no entry, so the list holds the car and
    // then the robot.
    car->set_active(true);
    robot->set_active(true);
    EXPECT_EQ(heard, (std::vector<engine::Transform*>{car->transform(), robot->transform()}));
    // The event is static and outlives this test, while the handler writes to a local vector;
    // without this a later announcement would reach a vector that is gone.
    ActivePlayerScript::activePlayerEvent.unsubscribe(token);

    std::vector<engine::Transform*> cameras;
    ActiveCamera::activeCameraEvent.subscribe([&](engine::Transform* t) { cameras.push_back(t); });
    auto* cam = sim.object("Camera");
    cam->add_component<ActiveCamera>();
    EXPECT_EQ(cameras, std::vector<engine::Transform*>{cam->transform()});
}

TEST(TransfomationParticleHandler, TheEffectHidesTwoSecondsOfGameTimeAfterEachShow) {
    Sim sim;
    auto* effect = sim.object("TransformationEffect");
    effect->add_component<TransfomationParticleHandler>();
    // The two checks bracket the delay: still visible at 1.95 seconds, hidden by 2.05.
    sim.run_for(1.95);
    EXPECT_TRUE(effect->active_self());
    sim.run_for(0.1);
    EXPECT_FALSE(effect->active_self());

    // Shown again halfway through: two seconds from the second show.
    effect->set_active(true);
    sim.run_for(1.0);
    effect->set_active(false);
    effect->set_active(true);
    // This is 2.5 seconds after the first show but 1.5 after the second, so a timer left over from
    // the first would already have hidden the effect. The next wait brings the second show to
    // 2.05.
    sim.run_for(1.5);
    EXPECT_TRUE(effect->active_self());
    sim.run_for(0.55);
    EXPECT_FALSE(effect->active_self());

    // Paused time does not count.
    effect->set_active(true);
    engine::time::set_time_scale(0);
    sim.run_for(5);
    EXPECT_TRUE(effect->active_self());
}

TEST(RagDollResetter, ABoneReturnsToItsRestPlaceWhenSwitchedOff) {
    Sim sim;
    auto* hip = sim.object("Hip");
    auto* bone = hip->create_child("Thigh");
    bone->add_component<RagDollResetter>();
    bone->transform()->set_local_position({0.3f, -2, 1});
    bone->transform()->set_local_euler_angles({40, 0, 10});
    // Switching off the parent is enough: the bone goes inactive with it, though its own flag is
    // untouched.
    hip->set_active(false);
    EXPECT_EQ(bone->transform()->local_position(), Vec3(0, 0, 0));
    EXPECT_EQ(bone->transform()->local_rotation(), engine::identity_rotation());
}

TEST(WeaponEquipPoints, WeaponsMountOnTheirPointsWhenTheCharacterStarts) {
    Sim sim;
    auto& rt = sim.runtime();
    rt.begin_building();
    auto* robot = sim.object("Robot");
    auto* left_point = robot->create_child("LeftShoulder");
    left_point->transform()->set_local_position({-1, 2.5f, 0});
    auto* right_point = robot->create_child("RightShoulder");
    right_point->transform()->set_local_position({1, 2.5f, 0});
    auto* left_gun = sim.object("LeftGun");
    // Away from the mount and turned, so that the checks below prove the pose is reset and not
    // just the parent changed. If the world position were kept, the gun would end up at (10, 6.5,
    // 9) from its point.
    left_gun->transform()->set_position({9, 9, 9});
    left_gun->transform()->set_local_euler_angles({0, 90, 0});
    auto* right_gun = sim.object("RightGun");
    auto* mounts = robot->add_component<PlayerWeaponEquipPoints>();
    mounts->leftShoulderEquipPoint = left_point;
    mounts->rightShoulderEquipPoint = right_point;
    // The weapons are private fields that only the scene data sets.
    set_ref(*mounts, "leftShoulderWeapon", left_gun);
    set_ref(*mounts, "rightShoulderWeapon", right_gun);
    auto* sword = sim.object("Sword");
    auto* single = robot->add_component<AnimalWeaponEquipPoint>();
    single->Weapons = sword;
    single->EquipPoint = right_point;
    // A mount with a point but no weapon must do nothing when it starts; the child count at the
    // end shows that the left point holds the gun alone.
    auto* empty = robot->add_component<AnimalWeaponEquipPoint>();
    empty->EquipPoint = left_point;
    rt.end_building();
    for (GameObject* o : {robot, left_gun, right_gun, sword}) rt.wake(o);
    EXPECT_EQ(left_gun->transform()->parent(), nullptr);  // not before it starts
    sim.step();
    EXPECT_EQ(left_gun->transform()->parent(), left_point->transform());
    EXPECT_EQ(right_gun->transform()->parent(), right_point->transform());
    EXPECT_EQ(sword->transform()->parent(), right_point->transform());
    EXPECT_EQ(left_gun->transform()->local_position(), Vec3(0, 0, 0));
    EXPECT_EQ(left_gun->transform()->local_rotation(), engine::identity_rotation());
    EXPECT_EQ(left_point->transform()->child_count(), 1);
}

TEST(PlayerSpecification, ShowsTheSelectedFormsNameAndFillsItsBarsOverASecond) {
    Sim sim;
    sim.add<GlobalGameManager>("GlobalGameManager");
    // The selection counts from zero, so 1 picks the second entry, Titan.
    engine::prefs::set_int(PrefKeys::AnimalSelected, 1);
    auto& rt = sim.runtime();
    rt.begin_building();
    auto* panel = sim.object("Specs");
    // Kept off while it is built, so the first enable comes after the list and the bars are set.
    panel->set_active(false);
    auto* name = panel->create_child("Name")->add_component<engine::ui::Text>();
    auto* power = panel->create_child("Power")->add_component<engine::ui::Image>();
    auto* damage = panel->create_child("Damage")->add_component<engine::ui::Image>();
    auto* range = panel->create_child("Range")->add_component<engine::ui::Image>();
    for (auto* bar : {power, damage, range}) bar->set_fill_amount(0);
    auto* statsPanel = panel->add_component<PlayerSpecification>();
    statsPanel->players = {{"Scout", 0.2f, 0.3f, 0.4f}, {"Titan", 0.9f, 0.6f, 0.3f}};
    statsPanel->playerName = name;
    statsPanel->powerBar = power;
    statsPanel->damageBar = damage;
    statsPanel->rangeBar = range;
    rt.end_building();
    rt.wake(panel);
    panel->set_active(true);
    EXPECT_EQ(name->text(), "Titan");
    // Halfway through, the bar must have left zero and not yet reached 0.9. The wide bounds leave
    // the shape of the curve open.
    sim.run_for(0.5);
    EXPECT_GT(power->fill_amount(), 0.05f);
    EXPECT_LT(power->fill_amount(), 0.85f);
    // 1.1 seconds in all, past the end of the fill, so the bars must stand exactly at Titan's
    // numbers.
    sim.run_for(0.6);
    EXPECT_FLOAT_EQ(power->fill_amount(), 0.9f);
    EXPECT_FLOAT_EQ(damage->fill_amount(), 0.6f);
    EXPECT_FLOAT_EQ(range->fill_amount(), 0.3f);

    // A selection the list does not hold leaves the panel as it was.
    engine::prefs::set_int(PrefKeys::AnimalSelected, 5);
    // The selection is read on enabling, so the panel has to go off and on to notice the new one.
    // With two entries, 5 is out of range: the name stays and a message is logged.
    panel->set_active(false);
    panel->set_active(true);
    EXPECT_EQ(name->text(), "Titan");
    EXPECT_TRUE(sim.logged("PlayerSpecification: no statistics for form 5"));
}
