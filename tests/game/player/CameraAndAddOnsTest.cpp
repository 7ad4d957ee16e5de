/*
 * Exercises the gameplay camera and a set of small player and vehicle components, each on a few
 * objects in its own simulation. A test feeds virtual axes, steering, boost or positions, advances
 * the clock and compares the resulting transforms or flags. Virtual axes keep their value until
 * they are changed, so tests set them back to zero once the input should end. The camera tests
 * share a helper that fills in the fields while the camera object is still inactive.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/packages/vehicle/VehicleController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"
#include "game/player/ActivePlayerScript.hpp"
#include "engine/anim/Animator.hpp"
#include "game/player/CameraOrbit.hpp"
#include "game/player/CameraZoom.hpp"
#include "game/player/CharacterAddOns.hpp"
#include "game/player/DragonScript.hpp"
#include "game/player/LookAtTarget.hpp"
#include "game/player/CustomCarController.hpp"
#include "game/player/CustomCharacterCamera.hpp"
#include "game/player/EnableJetParticlesIfNosOn.hpp"
#include "game/player/RotationTrackPad.hpp"
#include "game/player/SetSpawnerChildOfActiveCameraAtRuntime.hpp"
#include "game/player/SteerHelperCustom.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;

namespace {

struct Rig {
    GameObject* focus;
    CustomCharacterCamera* camera;
};

// A gameplay camera on a focus at the origin, set up before it wakes.
Rig rig(Sim& sim, float pitch, float yaw, float focusRadius = 1) {
    Rig r;
    r.focus = sim.object("Player");
    GameObject* go = sim.object("Camera");
    go->set_active(false);
    r.camera = go->add_component<CustomCharacterCamera>();
    r.camera->Focus = r.focus->transform();
    r.camera->OrbitAngles = {pitch, yaw};
    r.camera->FocusRadius = focusRadius;
    go->set_active(true);
    return r;
}

// The axis is released afterwards, because it would otherwise go on turning the camera in the
// steps that follow.
void hold_axis(Sim& sim, const char* axis, float value, double seconds) {
    engine::input::set_virtual_axis(axis, value);
    sim.run_for(seconds);
    engine::input::set_virtual_axis(axis, 0);
}

}  // namespace

TEST(CustomCharacterCamera, NeverTurnsByItselfWhileTheFocusStands) {
    Sim sim;
    Rig r = rig(sim, 20, 30);
    // Twelve seconds is well beyond the five-second delay of the automatic alignment, so a camera
    // that realigned behind a standing focus would have turned by then.
    sim.run_for(12);
    EXPECT_FLOAT_EQ(r.camera->OrbitAngles.x, 20);
    EXPECT_FLOAT_EQ(r.camera->OrbitAngles.y, 30);
    // It sits Distance behind the focus along its view.
    const Vec3 view = r.camera->transform()->rotation() * engine::vec3::forward;
    // Going five units forward from the camera must land on the focus, which checks distance and
    // direction together.
    EXPECT_NEAR(engine::distance(r.camera->transform()->position() + view * 5.0f, Vec3(0, 0, 0)), 0, 1e-3);
}

// Turning runs at 90 degrees a second. Two seconds would take the pitch from 45 to 225 and then
// far below -30, so both limits are hit. Half a second to the left takes the yaw from 10 to -35,
// stored as 325; one second back gives 415, stored as 55.
TEST(CustomCharacterCamera, PitchStaysWithinItsLimitsAndYawWraps) {
    Sim sim;
    Rig r = rig(sim, 45, 10);
    hold_axis(sim, "Vertical Camera", 1, 2);
    EXPECT_FLOAT_EQ(r.camera->OrbitAngles.x, 60);
    hold_axis(sim, "Vertical Camera", -1, 2);
    EXPECT_FLOAT_EQ(r.camera->OrbitAngles.x, -30);
    hold_axis(sim, "Horizontal Camera", -1, 0.5);  // 45 degrees to the left of 10
    // The tolerance of 1.6 degrees equals less than 0.02 s of turning, enough for a slight
    // difference in the time held.
    EXPECT_NEAR(r.camera->OrbitAngles.y, 325, 1.6);
    hold_axis(sim, "Horizontal Camera", 1, 1);
    EXPECT_NEAR(r.camera->OrbitAngles.y, 55, 1.6);
}

TEST(CustomCharacterCamera, AlignsBehindTheTravelFiveSecondsAfterManualInputSlowlyNearAndNearOpposite) {
    // The focus moves 0.1 a frame along +x (heading 90): a full-speed turn is 90 * 0.01 degrees a frame.
    struct Case {
        float yaw;
        float turn;  // expected change in one frame, toward 90
    };
    // Within 45 degrees of the heading, or of its opposite, the turn shrinks in proportion. Yaw 70
    // is 20 off, giving 20/45 of 0.9; yaw 0 is 90 off and turns at full speed; yaw 280 is 170 off
    // the short way, 10 from opposite, giving 10/45. That short way leads upward through 360, so
    // all three changes are positive.
    for (const Case c : {Case{70, 0.9f * 20 / 45}, Case{0, 0.9f}, Case{280, 0.9f * 10 / 45}}) {
        Sim sim;
        // A focus radius of 0 leaves no slack, so a move of the focus counts in full on the same
        // frame.
        Rig r = rig(sim, 0, c.yaw, 0);
        sim.run_for(1);
        r.camera->OrbitAngles.y = c.yaw;
        // Pretends the player turned the camera just now, which starts the five-second delay from
        // a known moment.
        r.camera->LastManualRotationTime = static_cast<float>(engine::time::realtime_since_startup());
        // 4.5 s is still inside the delay. The 0.6 s further down brings it to about 5.1, past it.
        sim.run_for(4.5);
        r.focus->transform()->set_position(r.focus->transform()->position() + Vec3(0.1f, 0, 0));
        sim.step();
        EXPECT_FLOAT_EQ(r.camera->OrbitAngles.y, c.yaw) << "within the delay, yaw " << c.yaw;
        sim.run_for(0.6);
        r.focus->transform()->set_position(r.focus->transform()->position() + Vec3(0.1f, 0, 0));
        sim.step();
        float moved = r.camera->OrbitAngles.y - c.yaw;
        // Folds a change that crossed 360: from 359.9 to 0.1 reads as -359.8 and becomes 0.2.
        if (moved < -180) moved += 360;
        EXPECT_NEAR(moved, c.turn, 1e-3) << "yaw " << c.yaw;
    }
}

TEST(CustomCharacterCamera, AWallBetweenThePlayerAndTheCameraPullsTheCameraInFrontOfIt) {
    Sim sim;
    Rig r = rig(sim, 0, 0);
    sim.step();
    EXPECT_NEAR(r.camera->transform()->position().z, -5, 1e-3);
    GameObject* wall = sim.object("Wall");
    wall->transform()->set_position({0, 0, -3});
    // Half a unit thick around z -3, so the face toward the player is at -2.75. With the near
    // plane 0.3 ahead, the camera has to come in from -5 to about -3.05.
    wall->add_component<engine::BoxCollider>()->size = {10, 10, 0.5f};
    sim.step();
    // The near plane (0.3 ahead of the camera) comes to rest on the wall's face at -2.75.
    const float nearPlane = r.camera->transform()->position().z + 0.3f;
    EXPECT_NEAR(nearPlane, -2.75f, 0.01f);
}

TEST(CustomCharacterCamera, TheFocusLagsAtMostItsRadiusAndClosesHalfTheGapEachSecond) {
    Sim sim;
    Rig r = rig(sim, 30, 0);
    // The focus covers 24 units in all, far more than the radius, so the limit is really put to
    // the test while it moves.
    for (int i = 0; i < 120; ++i) {
        r.focus->transform()->set_position(r.focus->transform()->position() + Vec3(0.2f, 0, 0));
        sim.step();
        EXPECT_LE(engine::distance(r.camera->FocusPoint, r.focus->transform()->position()), 1.0f + 1e-4f);
    }
    const float gap = engine::distance(r.camera->FocusPoint, r.focus->transform()->position());
    // The focus now stands still, so only the gradual closing is at work: a gap close to 1 should
    // shrink to about 0.5.
    sim.run_for(1);
    EXPECT_NEAR(engine::distance(r.camera->FocusPoint, r.focus->transform()->position()), gap / 2, 0.02f);
}

TEST(SteerHelperCustom, TheVehicleRotationFreezesWithoutGroundWithinTenUnits) {
    for (float height : {5.0f, 15.0f}) {
        Sim sim;
        GameObject* ground = sim.object("Ground");
        ground->add_component<engine::BoxCollider>()->size = {50, 1, 50};
        GameObject* car = sim.object("Car");
        car->transform()->set_position({0, height, 0});
        auto* body = car->add_component<engine::Rigidbody>();
        // Without gravity the car keeps its height, which the result depends on.
        body->use_gravity = false;
        car->add_component<engine::BoxCollider>()->center = {0, 1, 0};
        car->add_component<SteerHelperCustom>();
        sim.frames(3);
        // The ground's top is at 0.5, so ten units above it is 10.5. At 5 the ground is in reach
        // and the rotation stays free; at 15 it is 14.5 away and the rotation freezes.
        EXPECT_EQ(engine::has_constraints(body->constraints, engine::RigidbodyConstraints::FreezeRotation), height > 10.5f)
            << height;
    }
}

TEST(CustomCarController, TheBodyModelLeansIntoTheSteeringAndComesBackWithoutSpinning) {
    Sim sim;
    GameObject* vehicle = sim.object("Vehicle");
    auto* car = vehicle->add_component<engine::VehicleController>();
    auto* lean = vehicle->create_child("Body")->add_component<CustomCarController>();
    // The angle has no sign, so a lean of 2.5 degrees to the other side also reads as 2.5.
    const auto angle = [&] { return engine::angle(lean->transform()->local_rotation(), engine::identity_rotation()); };
    car->steering = 1;
    // A second at full lock must still give 5 degrees. A lean added up frame by frame would have
    // gone far beyond that.
    sim.run_for(1);
    EXPECT_NEAR(angle(), 5, 1e-3) << "full lock, held for a second";
    // The lean is five degrees times the steering and follows within one step, so -0.5 gives 2.5
    // straight away.
    car->steering = -0.5f;
    sim.step();
    EXPECT_NEAR(angle(), 2.5f, 1e-3);
    car->steering = 0;
    sim.step();
    EXPECT_NEAR(angle(), 0, 1e-3);
}

TEST(CameraZoom, PlacesItsObjectOnTheDiagonalAtTheAdjustedDistance) {
    Sim sim;
    auto* zoom = sim.add<CameraZoom>("Zoom");
    zoom->AdjustPosition(3);
    sim.step();
    // The given 3 is used along each axis, negative on x; it is not the length of the offset,
    // which is about 5.2.
    EXPECT_EQ(zoom->transform()->local_position(), Vec3(-3, 3, 3));
}

TEST(RotationTrackPad, TurnsWithTheTouchPadAndGameTime) {
    Sim sim;
    auto* pad = sim.add<RotationTrackPad>("Pad");
    engine::input::set_virtual_axis("Mouse X1", 45);
    sim.run_for(1);
    engine::input::set_virtual_axis("Mouse X1", 0);
    // An axis value of 45 held for one second gives 90 degrees, so the pad turns two degrees per
    // unit and second.
    EXPECT_NEAR(engine::euler_angles(pad->transform()->rotation()).y, 90, 1.6);
}

TEST(SetSpawnerChildOfActiveCameraAtRuntime, TheSpawnerRidesOnEachNewlyActivePlayer) {
    Sim sim;
    GameObject* spawner = sim.object("Spawner");
    spawner->transform()->set_position({50, 0, 50});
    auto* link = sim.add<SetSpawnerChildOfActiveCameraAtRuntime>("Link");
    link->trafficSpawner = spawner->transform();
    GameObject* car = sim.object("Car");
    car->transform()->set_position({3, 0, 4});
    // The script is added while the car is inactive, so switching the car on is what makes it the
    // active player.
    car->set_active(false);
    car->add_component<ActivePlayerScript>();
    car->set_active(true);
    EXPECT_EQ(spawner->transform()->parent(), car->transform());
    // The spawner moves to its new parent's position and does not keep its old place at (50, 0,
    // 50).
    EXPECT_EQ(spawner->transform()->position(), Vec3(3, 0, 4));
    link->set_enabled(false);
    car->set_active(false);
    GameObject* robot = sim.object("Robot");
    // The robot is already active, so adding the script would hand it the spawner at once if the
    // link were still listening.
    robot->add_component<ActivePlayerScript>();
    EXPECT_EQ(spawner->transform()->parent(), car->transform()) << "a disabled link does not listen";
}

TEST(EnableJetParticlesIfNosOn, JetFlamesWhileCruisingBoostFlamesWhileBoosting) {
    Sim sim;
    GameObject* car = sim.object("Car");
    car->add_component<engine::Rigidbody>();
    auto* vehicle = car->add_component<engine::VehicleController>();
    auto* jets = car->create_child("Jets")->add_component<EnableJetParticlesIfNosOn>();
    std::vector<GameObject*> jet, nos;
    for (int i = 0; i < 2; ++i) {
        jet.push_back(car->create_child("Jet"));
        nos.push_back(car->create_child("Nos"));
        jets->jetparticles.emplace_back(jet.back());
        jets->nosParticleSystem.emplace_back(nos.back());
    }
    sim.step();
    // Exactly 1 still counts as cruising; only a boost above 1 swaps the flames. The two sets are
    // never on together.
    for (float boost : {0.0f, 1.0f, 2.0f}) {
        vehicle->boost = boost;
        sim.step();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(jet[i]->active_self(), boost <= 1) << boost;
            EXPECT_EQ(nos[i]->active_self(), boost > 1) << boost;
        }
    }
}

TEST(CameraOrbit, TurnsOnlyWhileTheSecondButtonIsHeldAndTheWheelStaysWithinItsDistances) {
    Sim sim;
    GameObject* target = sim.object("Target");
    target->transform()->set_position({0, 1, 0});
    GameObject* go = sim.object("Orbit");
    go->set_active(false);
    auto* orbit = go->add_component<CameraOrbit>();
    orbit->target = target->transform();
    go->set_active(true);
    sim.step();
    // The untouched camera starts two units behind its target, which is the reference for the
    // check without a button.
    EXPECT_NEAR(engine::distance(go->transform()->position(), Vec3(0, 1, -2)), 0, 1e-4);
    // The axis stays set through both runs, so the button is the only thing that differs between
    // them.
    engine::input::set_virtual_axis("Mouse Y", -10);  // would pitch by 50 degrees a frame
    sim.frames(3);
    EXPECT_NEAR(engine::distance(go->transform()->position(), Vec3(0, 1, -2)), 0, 1e-4) << "no button, no turn";
    engine::input::feed_pointer_button(1, true);
    // Three frames at 50 degrees would pitch to 150, so a result of 90 can only come from the
    // limit.
    sim.frames(3);
    engine::input::feed_pointer_button(1, false);
    engine::input::set_virtual_axis("Mouse Y", 0);
    EXPECT_NEAR(engine::euler_angles(go->transform()->rotation()).x, 90, 0.1) << "pitch stops at its limit";
    engine::input::set_virtual_axis("Mouse ScrollWheel", -10);
    sim.step();
    engine::input::set_virtual_axis("Mouse ScrollWheel", 0);
    // The distance grows from 2 and stops at 10, its upper limit, and the camera follows it out in
    // the same step.
    EXPECT_FLOAT_EQ(orbit->distance, 10);
    EXPECT_NEAR(engine::distance(go->transform()->position(), Vec3(0, 1, 0)), 10, 1e-3);
}

TEST(LookAtTarget, TurnsToThePointKeepingOnlyTheYawAndTheFirstIsTheInstance) {
    Sim sim;
    auto* look = sim.add<LookAtTarget>("Looker");
    sim.add<LookAtTarget>("Second");
    // The second component woke later and must not replace the first one as the instance.
    EXPECT_EQ(LookAtTarget::Instance.get().get(), look);
    GameObject* point = sim.object("Point");
    // Lies along +x and high above the looker. The direction gives a yaw of 90, and the height
    // must not show up as pitch.
    point->transform()->set_position({10, 30, 0});
    look->LookTo(point->transform());
    const Vec3 angles = engine::euler_angles(look->transform()->rotation());
    EXPECT_NEAR(angles.x, 0, 1e-3);
    EXPECT_NEAR(angles.y, 90, 1e-3);
    EXPECT_NEAR(angles.z, 0, 1e-3);
}

TEST(CharacterAddOns, LandingLogsWingsOpeningStopsTheAnimatorAndADiagonalDragIsNoted) {
    Sim sim;
    sim.add<JumpAddOn>("Jumper")->Land();
    EXPECT_TRUE(sim.logged("YOYO"));
    GameObject* dragon = sim.object("Dragon");
    auto* animator = dragon->add_component<engine::Animator>();
    dragon->add_component<FreezeAnimatorWhenWingsOpen>()->WingsOpened();
    // Opening the wings disables the animator component itself, so the dragon's pose is no longer
    // driven by it.
    EXPECT_FALSE(animator->enabled());
    auto* pad = sim.add<TutorialTrackpad>("Pad");
    engine::input::set_virtual_axis("Mouse X", 0.5f);
    sim.step();
    EXPECT_FALSE(pad->Dragged());
    // The X axis is still held from before, so this is the first step with movement on both axes.
    // X alone was not enough to count as a drag.
    engine::input::set_virtual_axis("Mouse Y", 0.5f);
    sim.step();
    engine::input::set_virtual_axis("Mouse X", 0);
    engine::input::set_virtual_axis("Mouse Y", 0);
    EXPECT_TRUE(pad->Dragged());
}
