/*
 * Checks that the player's car and robot take their model, paint and stats from the keys stored in
 * the prefs, and that switching form plays the right sounds. The dressing tests build a Sim, store
 * their keys and only then load a scene, so the keys are in place before the player's components
 * wake. formsIn does the loading and copies what it finds into a plain Forms record, which the
 * tests compare with expected values. The last test stores no key and works on the live character
 * instead, because it has to toggle the form and listen to the audio between switches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/media/Audio.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/packages/vehicle/VehicleController.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/player/ApplyDamageToEnemyOnContact.hpp"
#include "game/player/ApplyDamageToVehicles.hpp"
#include "game/player/ChosenForms.hpp"

using engine::GameObject;
using engine::testing::Sim;
namespace prefs = engine::prefs;

namespace {

// What the player's forms are once the scene has woken.
struct Forms {
    std::string carKey, robotKey, carMesh, carPaint, robotMesh, robotPaint;
    // The zeros double as "not found": a number that formsIn cannot read stays 0 and fails against
    // an expected figure such as 40.
    float maxSpeed = 0, boostMaxSpeed = 0, acceleration = 0, grip = 0, ram = 0;
    float walk = 0, run = 0, health = 0, maxHealth = 0;
    int punch = 0, smash = 0;
};

// Gives an empty name when the renderer or its material is null, so a missing paint shows up as a
// failed comparison and not as a crash.
std::string paintOf(const engine::Renderer* renderer) {
    return renderer && renderer->material() ? renderer->material()->name() : std::string();
}

// Loads the scene, runs one step so its components have started, then reads the forms off the
// "Player" object. Keys must be in the prefs before the call. Without a player, or without its two
// components, it returns a default Forms, whose empty keys fail the callers' comparisons.
Forms formsIn(Sim& sim, const std::string& scene) {
    std::string error;
    EXPECT_TRUE(sim.runtime().scenes().load_now(scene, &error)) << error;
    sim.step();
    Forms f;
    GameObject* player = GameObject::find("Player");
    if (!player) return f;
    auto* chosen = player->get_component<ChosenForms>();
    auto* character = player->get_component<engine::CharacterController>();
    EXPECT_TRUE(chosen && character) << scene;
    if (!chosen || !character) return f;
    f.carKey = chosen->carKey;
    f.robotKey = chosen->robotKey;
    auto* car = character->vehicle->get_component_in_children<engine::MeshRenderer>(true);
    auto* robot = character->robot->get_component_in_children<engine::MeshRenderer>(true);
    f.carMesh = car ? car->mesh : "";
    f.carPaint = paintOf(car);
    f.robotMesh = robot ? robot->mesh : "";
    f.robotPaint = paintOf(robot);
    auto* vehicle = character->vehicle_controller();
    f.maxSpeed = vehicle->max_speed;
    f.boostMaxSpeed = vehicle->boost_max_speed;
    f.acceleration = vehicle->acceleration;
    f.grip = vehicle->grip;
    if (auto* ram = character->vehicle->get_component_in_children<ApplyDamageToEnemyOnContact>(true))
        f.ram = ram->damageToApply;
    f.walk = character->walk_speed;
    f.run = character->run_speed;
    f.health = character->health;
    f.maxHealth = character->max_health;
    // The volume is looked up by name under the robot and may be absent, leaving 0, but one that
    // is found must carry ApplyDamageToVehicles, as the result is used unchecked.
    if (auto* punch = character->robot->transform()->find("Punch"))
        f.punch = punch->game_object()->get_component<ApplyDamageToVehicles>()->damage;
    if (auto* smash = character->robot->transform()->find("Smash"))
        f.smash = smash->game_object()->get_component<ApplyDamageToVehicles>()->damage;
    return f;
}

}  // namespace

// The first car and robot (also what a fresh start and an unknown key give) play as the scene sets
// the forms up; another car or robot scales them by its ratings, (100 + rating) / (100 + first's).
TEST(ChosenForms, TheStoredCarAndRobotDressTheFormsWithTheirModelsAndStats) {
    struct Case {
        const char* car;  // stored key, nullptr for none
        const char* robot;
        const char* carKey;  // what the forms become
        const char* robotKey;
        const char* carPaint;
        const char* robotPaint;
        float speed, accel, grip, engine;    // car ratings over the first car's (35, 30, 40, 30)
        float robotSpeed, energy, fireRate;  // robot ratings over the first robot's (30, 40, 35)
        // An unknown key costs one warning each for car and robot; having no key at all costs
        // none.
        int warnings;
    };
    // In order: nothing stored, the first pair stored by name, only the car changed, only the
    // robot changed, and two keys that no form has. The middle rows show that car ratings leave
    // the robot's stats alone and the other way round.
    const Case cases[] = {
        {nullptr, nullptr, "vehicle_1", "robot_1", "CarPaintRed", "RobotPaint", 35, 30, 40, 30, 30, 40, 35,
         0},
        {"vehicle_1", "robot_1", "vehicle_1", "robot_1", "CarPaintRed", "RobotPaint", 35, 30, 40, 30, 30, 40,
         35, 0},
        {"vehicle_5", nullptr, "vehicle_5", "robot_1", "BoxYellow", "RobotPaint", 75, 70, 65, 65, 30, 40, 35,
         0},
        {nullptr, "robot_4", "vehicle_1", "robot_4", "CarPaintRed", "BoxYellow", 35, 30, 40, 30, 70, 45, 75,
         0},
        {"vehicle_99", "robot_0", "vehicle_1", "robot_1", "CarPaintRed", "RobotPaint", 35, 30, 40, 30, 30, 40,
         35, 2},
    };
    for (const Case& c : cases) {
        // Built anew for each case: a row with nullptr stores nothing and expects the first form,
        // so a key left from the row before would break it.
        Sim sim;
        if (c.car) prefs::set_string(PrefKeys::selectedCarKey, c.car);
        if (c.robot) prefs::set_string(PrefKeys::selectedRobotKey, c.robot);
        const Forms f = formsIn(sim, "Destruction");
        const std::string what =
            std::string(c.car ? c.car : "no car") + ", " + (c.robot ? c.robot : "no robot");
        EXPECT_EQ(f.carKey, c.carKey) << what;
        EXPECT_EQ(f.robotKey, c.robotKey) << what;
        EXPECT_EQ(f.carMesh, "Vehicle") << what;
        EXPECT_EQ(f.carPaint, c.carPaint) << what;
        EXPECT_EQ(f.robotMesh, "Robot") << what;
        EXPECT_EQ(f.robotPaint, c.robotPaint) << what;
        // For vehicle_5 the top speed is 22 * 175 / 135, about 28.52. With the first car's own
        // rating the fraction is 135 / 135 and the base value 22 comes back.
        auto scaled = [](float base, float rating, float first) {
            return base * (100 + rating) / (100 + first);
        };
        EXPECT_FLOAT_EQ(f.maxSpeed, scaled(22, c.speed, 35)) << what;
        EXPECT_FLOAT_EQ(f.boostMaxSpeed, scaled(34, c.speed, 35)) << what;
        EXPECT_FLOAT_EQ(f.acceleration, scaled(9, c.accel, 30)) << what;
        EXPECT_FLOAT_EQ(f.grip, scaled(10, c.grip, 40)) << what;
        EXPECT_FLOAT_EQ(f.ram, scaled(40, c.engine, 30)) << what;
        EXPECT_FLOAT_EQ(f.walk, scaled(4, c.robotSpeed, 30)) << what;
        EXPECT_FLOAT_EQ(f.run, scaled(9, c.robotSpeed, 30)) << what;
        EXPECT_FLOAT_EQ(f.maxHealth, scaled(1000, c.energy, 40)) << what;
        EXPECT_FLOAT_EQ(f.health, f.maxHealth) << what;
        // Damage is a whole number, so the scaled value is rounded to the nearest: for robot_4 the
        // punch is 40 * 175 / 135 = 51.85, hence 52, and the smash is 129.63, hence 130.
        EXPECT_EQ(f.punch, std::lround(scaled(40, c.fireRate, 35))) << what;
        EXPECT_EQ(f.smash, std::lround(scaled(100, c.fireRate, 35))) << what;
        int warnings = 0;
        for (const auto& line : engine::log::captured())
            if (line.text.find("is not in the catalogue") != std::string::npos) ++warnings;
        EXPECT_EQ(warnings, c.warnings) << what;
        // Falling back to the first car must not overwrite the pref: after "vehicle_99" the form
        // is vehicle_1 but the stored text is still "vehicle_99".
        if (c.car) {
            EXPECT_EQ(prefs::get_string(PrefKeys::selectedCarKey), c.car) << "the stored key is kept";
        }
    }
}

// Every scene with the player dresses it.
TEST(ChosenForms, EveryScenesPlayerTakesTheChosenCar) {
    for (const char* scene : {"Gameplay", "MissionTest", "Chase", "Destruction"}) {
        Sim sim;
        prefs::set_string(PrefKeys::selectedCarKey, "vehicle_2");
        const Forms f = formsIn(sim, scene);
        EXPECT_EQ(f.carKey, "vehicle_2") << scene;
        EXPECT_EQ(f.carPaint, "CarPaintBlue") << scene;
    }
}

// Every scene's form switch shows the transformation effect, and the effect sounds its clip each time;
// the car's engine runs while the player drives and stops in robot form.
TEST(ChosenForms, EveryScenesFormSwitchSoundsTheTransformationAndTheCarsEngine) {
    for (const char* scene : {"Gameplay", "MissionTest", "Chase", "Destruction", "Playground"}) {
        SCOPED_TRACE(scene);
        Sim sim;
        std::string error;
        ASSERT_TRUE(sim.runtime().scenes().load_now(scene, &error)) << error;
        sim.step();
        auto* character = GameObject::find("Player")->get_component<engine::CharacterController>();
        ASSERT_TRUE(character);
        // Counts the effect's clip over everything played so far in this Sim, so the expected
        // number grows by one with each switch.
        auto transformations = [] {
            const auto all = engine::audio::played_clips();
            return std::count(all.begin(), all.end(), std::string("Transformation"));
        };
        EXPECT_EQ(transformations(), 0);
        // Holds only if the vehicle has a source with the "Engine" clip that is playing and the
        // vehicle object is active too; a source playing on a hidden car does not count.
        auto engine_runs = [character] {
            auto* engine = character->vehicle->get_component<engine::AudioSource>();
            return engine && engine->clip() && engine->clip()->name() == "Engine" && engine->is_playing() &&
                   character->vehicle->active_in_hierarchy();
        };
        // Two switches cover both directions whichever form the scene starts in. The form is read
        // before toggling, so the engine is expected to match it before the switch and to be the
        // opposite afterwards.
        for (int i = 1; i <= 2; ++i) {
            const bool driving = character->form == engine::CharacterForm::Vehicle;
            EXPECT_EQ(engine_runs(), driving);
            EXPECT_TRUE(character->toggle_form());
            sim.run_for(2.5);  // the effect hides again before the next switch
            EXPECT_EQ(transformations(), i);
            EXPECT_EQ(engine_runs(), !driving);
        }
    }
}
