/*
 * Follows a choice of car or robot from the garage to storage and back. The garage tests load the
 * scene, step it once, find its two carousels and compare their items with the catalogue or
 * confirm one, which stores its key in prefs. The remaining tests call chosen_characters directly
 * to turn a stored key back into a record, or to store one by its place. Choices and data that
 * cannot be used show up as log lines together with a fallback, a false result or an empty one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/progress/ChosenCharacters.hpp"
#include "game/progress/VantaItem.hpp"
#include "game/progress/VantaSelectorManager.hpp"
#include "tests/game/progress/CatalogueTestSupport.hpp"
#include "tests/game/progress/PListTestSupport.hpp"

using engine::testing::Sim;
namespace prefs = engine::prefs;

namespace {

// The two flags must be opposite, so a manager with both or neither set is passed over. Gives null
// when none matches, which the callers assert on.
VantaSelectorManager* carousel(bool cars) {
    for (auto* manager : engine::find_objects_of_type<VantaSelectorManager>(true))
        if (manager->isCarSelection == cars && manager->isRobotSelection == !cars) return manager;
    return nullptr;
}

// A renderer without a material gives empty text, which equals what a record without a paint is
// compared as.
std::string paintOf(const engine::Renderer& renderer) {
    return renderer.material() ? renderer.material()->name() : std::string();
}

}  // namespace

// The garage's carousels show the catalogue's cars and robots in key order, each with its record's
// model, paint and price, so what is confirmed there is what the level's player becomes.
TEST(ChosenCharacters, TheGaragesItemsAreTheCataloguesRecordsInKeyOrder) {
    Sim sim;
    sim.runtime().scenes().load_now("Garage");
    sim.step();
    const Catalogue* catalogue = chosen_characters::shipped();
    ASSERT_TRUE(catalogue);
    for (bool cars : {true, false}) {
        VantaSelectorManager* manager = carousel(cars);
        ASSERT_TRUE(manager) << (cars ? "cars" : "robots");
        ASSERT_FALSE(manager->Items.empty());
        // Item and record are matched by place, so the right items in another order still fail.
        for (std::size_t i = 0; i < manager->Items.size(); ++i) {
            // The mesh may sit on a child of the item's object, while the VantaItem is looked up
            // on the object itself.
            auto* renderer =
                manager->Items[i]->game_object()->get_component_in_children<engine::MeshRenderer>(true);
            ASSERT_TRUE(renderer) << i;
            const int at = static_cast<int>(i);
            const auto model = cars ? catalogue->carFactory.getCarModelByIndex(at)->getModelName()
                                    : catalogue->robotFactory.getCarModelByIndex(at)->getModelName();
            const auto paint = cars ? catalogue->carFactory.getCarModelByIndex(at)->getPaint()
                                    : catalogue->robotFactory.getCarModelByIndex(at)->getPaint();
            // A record without a model entry expects an empty mesh name rather than being skipped.
            EXPECT_EQ(renderer->mesh, model.value_or("")) << (cars ? "car " : "robot ") << i;
            EXPECT_EQ(paintOf(*renderer), paint.value_or("")) << (cars ? "car " : "robot ") << i;
            const int price = cars ? catalogue->carFactory.getCarModelByIndex(at)->getPrice()
                                   : catalogue->robotFactory.getCarModelByIndex(at)->getPrice();
            auto* item = manager->Items[i]->game_object()->get_component<VantaItem>();
            ASSERT_TRUE(item) << i;
            EXPECT_EQ(item->price, price) << (cars ? "car " : "robot ") << i;
        }
    }
}

// Confirming an item in the garage keeps its catalogue key, written to storage at once.
TEST(ChosenCharacters, ConfirmingInTheGarageStoresTheCataloguesKey) {
    Sim sim;
    // The balance is stored before the garage loads, so that the locked items can be unlocked
    // further down.
    prefs::set_int(PrefKeys::Coins, 5000);
    sim.runtime().scenes().load_now("Garage");
    sim.step();
    for (bool cars : {true, false}) {
        VantaSelectorManager* manager = carousel(cars);
        ASSERT_TRUE(manager);
        // Moves the carousel from the first item to the second, which is why the stored keys end
        // in 2. Select on the locked item must store nothing; the same call after UnlockItem
        // stores the key.
        manager->Pressed(true);
        manager->Select();
        EXPECT_FALSE(prefs::has_key(cars ? PrefKeys::selectedCarKey : PrefKeys::selectedRobotKey))
            << "a locked item is not confirmed";
        manager->UnlockItem();
        manager->Select();
    }
    EXPECT_EQ(prefs::get_string(PrefKeys::selectedCarKey), "vehicle_2");
    EXPECT_EQ(prefs::get_string(PrefKeys::selectedRobotKey), "robot_2");
    // Reads the prefs file itself, because get_string alone would not show that the keys had left
    // memory.
    const std::string saved = plist_test::read_file(prefs::file_path());
    EXPECT_NE(saved.find("vehicle_2"), std::string::npos) << "written to storage";
    EXPECT_NE(saved.find("robot_2"), std::string::npos);
}

// No stored key gives the first car silently, and a known key gives its own car. An unknown key
// and stored empty text both give the first car with a log line, so empty text is not treated like
// a missing key.
TEST(ChosenCharacters, TheStoredKeyElseTheFirstAndAnUnknownKeyIsLoggedAndKept) {
    struct Case {
        const char* stored;  // nullptr: none
        const char* car;
        bool logged;
    };
    for (const Case& c : {Case{nullptr, "vehicle_1", false}, Case{"vehicle_3", "vehicle_3", false},
                          Case{"vehicle_99", "vehicle_1", true}, Case{"", "vehicle_1", true}}) {
        // A Sim for each case, so that the cases do not build on one another's stored key or log.
        Sim sim;
        const Catalogue* catalogue = chosen_characters::shipped();
        ASSERT_TRUE(catalogue);
        if (c.stored) prefs::set_string(PrefKeys::selectedCarKey, c.stored);
        const auto car = chosen_characters::car(*catalogue);
        ASSERT_TRUE(car);
        EXPECT_EQ(car->modelKey(), c.car) << (c.stored ? c.stored : "none");
        // The message is looked for in every case and the result compared with the flag, so the
        // silent cases also prove that it is absent.
        EXPECT_EQ(engine::log::contains(std::string("The chosen car \"") + (c.stored ? c.stored : "") +
                                        "\" (selectedCarKey) is not in the catalogue; the first car "
                                        "(vehicle_1) is used"),
                  c.logged);
        if (c.stored) {
            EXPECT_EQ(prefs::get_string(PrefKeys::selectedCarKey), c.stored) << "nothing saved is lost";
        }
        // The stored car key has no bearing on the robot, which stays at the first one throughout.
        EXPECT_EQ(chosen_characters::robot(*catalogue)->modelKey(), "robot_1");
    }
}

// Place 40 is past the end and -1 before the start. Both calls return false and leave storage
// alone: the earlier robot key survives and no car key is created.
TEST(ChosenCharacters, APlaceTheCatalogueHasNoRecordAtStoresNothing) {
    Sim sim;
    const Catalogue* catalogue = chosen_characters::shipped();
    ASSERT_TRUE(catalogue);
    prefs::set_string(PrefKeys::selectedRobotKey, "robot_3");
    EXPECT_FALSE(chosen_characters::chooseRobot(*catalogue, 40));
    EXPECT_FALSE(chosen_characters::chooseCar(*catalogue, -1));
    EXPECT_TRUE(engine::log::contains("The catalogue has no robot at place 40; the choice is not kept"));
    EXPECT_EQ(prefs::get_string(PrefKeys::selectedRobotKey), "robot_3");
    EXPECT_FALSE(prefs::has_key(PrefKeys::selectedCarKey));
}

// The look entries are optional; one of another kind is a data error that leaves the form as it was.
TEST(ChosenCharacters, ALookEntryThatIsNoTextIsLoggedAndGivesNone) {
    Sim sim;
    Catalogue catalogue;
    // The first car has a text model and an integer paint, the second has neither, and the robot
    // list is empty for the last check.
    catalogue.initWithStaticData(catalogue_test::tree(
        "<key>Cars</key><array>"
        "<dict><key>key</key><string>vehicle_1</string><key>name</key><string>A</string>"
        "<key>model</key><string>TrafficCar</string><key>paint</key><integer>3</integer></dict>"
        "<dict><key>key</key><string>vehicle_2</string><key>name</key><string>B</string></dict>"
        "</array><key>Robots</key><array/><key>LevelSections</key><array/>"));
    const auto first = catalogue.carFactory.getCarModelByIndex(0);
    const auto second = catalogue.carFactory.getCarModelByIndex(1);
    ASSERT_TRUE(first && second);
    // The model is still given although the paint beside it is unusable: each look entry is judged
    // by itself.
    EXPECT_EQ(first->getModelName(), "TrafficCar");
    EXPECT_EQ(first->getPaint(), std::nullopt);
    EXPECT_TRUE(engine::log::contains_prefix(
        "Catalogue data error in the look of vehicle_1: the entry \"paint\" is an integer"));
    // Cleared so that the check for an empty log covers only the reading of the second car's look.
    engine::log::clear_captured();
    EXPECT_EQ(second->getModelName(), std::nullopt);
    EXPECT_EQ(second->getPaint(), std::nullopt);
    EXPECT_TRUE(engine::log::captured().empty()) << "a missing look entry is no error";
    EXPECT_FALSE(chosen_characters::robot(catalogue)) << "no robots: none, and nothing breaks";
}
