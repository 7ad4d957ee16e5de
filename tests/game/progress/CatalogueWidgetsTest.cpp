/*
 * Drives the robot inventory and the stats panel in a simulated engine and checks what the player
 * would see: active objects, colours, names and bar fills. The inventory tests share
 * inventoryPanel, which wires a RobotInventory by hand to its guns, buttons and picture. The stats
 * tests wire their bars in a similar way, first with a car made from a small record, then with
 * choices stored in prefs. Time is advanced through the Sim, because the bars fill gradually and
 * an open inventory stops the game clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/progress/CarModelController.hpp"
#include "game/progress/ChosenCharacters.hpp"
#include "game/progress/RobotInventory.hpp"
#include "game/progress/StatsPanel.hpp"
#include "tests/game/progress/CatalogueTestSupport.hpp"

using engine::testing::Sim;

namespace {

// Plain pointers for the tests to look through; nothing here owns or frees the objects.
struct InventoryPanel {
    RobotInventory* inventory;
    std::vector<engine::GameObject*> guns;
};

// Builds a closed inventory with three gun pictures, so the indices that have a picture are 0 to
// 2. The interface starts inactive, so finding it active later shows that OpenInventory did it.
InventoryPanel inventoryPanel(Sim& sim) {
    auto* inventory = sim.add<RobotInventory>("Inventory");
    InventoryPanel panel{inventory, {}};
    for (int i = 0; i < 3; ++i) {
        panel.guns.push_back(sim.object("Gun"));
        inventory->GunSprites.emplace_back(panel.guns.back());
    }
    inventory->ShootingButton = sim.object("Shoot");
    inventory->PunchButton = sim.object("Punch");
    inventory->InventoryInterface = sim.object("Interface");
    inventory->InventoryInterface->set_active(false);
    // The picture and the button sit on two separate objects, so ToggleEnergyFunctions has to
    // reach both: one for the colour and touches, the other for the enabled state.
    inventory->JumpButtonSprite = sim.add<engine::ui::Image>("JumpPicture")->game_object();
    inventory->JumpButton = sim.add<engine::ui::Button>("Jump")->game_object();
    return panel;
}

// One flag per gun in index order, so comparing the whole list also catches a gun left visible
// from the previous choice.
std::vector<bool> gunsShown(const InventoryPanel& panel) {
    std::vector<bool> shown;
    for (auto* gun : panel.guns) shown.push_back(gun->active_self());
    return shown;
}

TEST(CatalogueInventory, OpeningThePanelPausesTheGameUntilItCloses) {
    Sim sim;
    InventoryPanel panel = inventoryPanel(sim);
    panel.inventory->OpenInventory();
    EXPECT_TRUE(panel.inventory->InventoryOpen);
    EXPECT_TRUE(panel.inventory->InventoryInterface->active_self());
    EXPECT_EQ(engine::time::time_scale(), 0.0f);
    const double before = engine::time::time();
    // Frames still run while the time scale is 0, but game time must not move at all, so the two
    // values are compared exactly.
    sim.frames(10);
    EXPECT_EQ(engine::time::time(), before);
    panel.inventory->CloseInventory();
    EXPECT_FALSE(panel.inventory->InventoryOpen);
    EXPECT_FALSE(panel.inventory->InventoryInterface->active_self());
    EXPECT_EQ(engine::time::time_scale(), 1.0f);
}

// Index 0 is the fists, which have a picture of their own but use the punch button. Going from 2
// to 0 to 7 covers the swap in both directions.
TEST(CatalogueInventory, TheFistsSwapTheShootingButtonForThePunch) {
    Sim sim;
    InventoryPanel panel = inventoryPanel(sim);
    panel.inventory->ActivateGun(2);
    EXPECT_EQ(panel.inventory->CurrentGun, 2);
    EXPECT_EQ(gunsShown(panel), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(panel.inventory->ShootingButton->active_self());
    EXPECT_FALSE(panel.inventory->PunchButton->active_self());

    panel.inventory->ActivateGun(0);
    EXPECT_EQ(gunsShown(panel), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(panel.inventory->ShootingButton->active_self());
    EXPECT_TRUE(panel.inventory->PunchButton->active_self());

    panel.inventory->ActivateGun(7);  // a weapon without a picture
    // Index 7 is past the three pictures, so all of them are hidden, yet it is not 0, so the
    // shooting button returns.
    EXPECT_EQ(gunsShown(panel), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(panel.inventory->ShootingButton->active_self());
}

TEST(CatalogueInventory, WithoutEnergyTheJumpButtonIsRedAndIgnoresTouches) {
    Sim sim;
    InventoryPanel panel = inventoryPanel(sim);
    auto* picture = panel.inventory->JumpButtonSprite->get_component<engine::ui::Image>();
    auto* button = panel.inventory->JumpButton->get_component<engine::ui::Button>();
    panel.inventory->ToggleEnergyFunctions(false);
    EXPECT_FALSE(picture->raycast_target());
    EXPECT_EQ(picture->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(button->enabled());
    // Turning energy back on must undo all three changes, with white as the untinted colour.
    panel.inventory->ToggleEnergyFunctions(true);
    EXPECT_TRUE(picture->raycast_target());
    EXPECT_EQ(picture->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(button->enabled());
}

TEST(CatalogueStatsPanel, BarsFillTowardsTheRatingsOverAFifthOfASecond) {
    Sim sim;
    auto* panel = sim.add<StatsPanel>("Stats");
    // Takes the slot by reference so that the panel's own field is set, and empties the bar so
    // that any later fill comes from the panel.
    auto bar = [&](engine::Ref<engine::ui::Image>& slot) {
        slot = sim.add<engine::ui::Image>("Bar");
        slot->set_fill_amount(0);
        return slot.get();
    };
    auto* power = bar(panel->powerSprite);
    auto* durability = bar(panel->durabilitySprite);
    auto* speed = bar(panel->speedSprite);
    auto* nitro = bar(panel->nitroSprite);
    auto* robotPower = bar(panel->powerSprite_R);

    CarModelController car;
    car.carModel = std::make_shared<CarModel>();
    car.carModel->myHash = catalogue_test::record(R"(<key>engine</key><integer>80</integer>
        <key>speed</key><integer>50</integer><key>grip</key><integer>40</integer>
        <key>acceleration</key><integer>25</integer>)");
    panel->populateDialsAndNumbers(&car, nullptr);
    sim.run_for(0.1);
    // Halfway through the fill the bar must lie strictly between 0 and its target of 0.8, which
    // tells a gradual fill from a jump.
    EXPECT_GT(power->fill_amount(), 0.0f);
    EXPECT_LT(power->fill_amount(), 0.8f);
    sim.run_for(0.2);
    EXPECT_FLOAT_EQ(power->fill_amount(), 0.8f);
    // The bars do not show the ratings of the same name: durability shows the car's speed (50
    // gives 0.5), the speed bar its grip (40 gives 0.4) and nitro its acceleration (25 gives
    // 0.25).
    EXPECT_FLOAT_EQ(durability->fill_amount(), 0.5f);
    EXPECT_FLOAT_EQ(speed->fill_amount(), 0.4f);
    EXPECT_FLOAT_EQ(nitro->fill_amount(), 0.25f);
    EXPECT_EQ(robotPower->fill_amount(), 0.0f);  // no robot given

    // The first of maxNumbers is the full value of every bar.
    panel->maxNumbers = {50, 100, 100, 100, 100};
    panel->populateDialsAndNumbers(&car, nullptr);
    sim.run_for(0.3);
    // Speed 50 against a full value of 50 fills the bar. Had durability used the second number,
    // 100, the result would be 0.5.
    EXPECT_FLOAT_EQ(durability->fill_amount(), 1.0f);
    EXPECT_FLOAT_EQ(nitro->fill_amount(), 0.5f);
}

// Whenever it is shown the panel shows the garage's stored choice: names and ratings of the chosen car
// and robot from the shipped catalogue; a side with nothing chosen says so and its bars are empty.
TEST(CatalogueStatsPanel, ShowsTheChosenCarAndRobotWheneverItIsShown) {
    Sim sim;
    auto* object = sim.object("Stats");
    // Kept inactive until the texts and bars are wired, so the panel finds them in place when it
    // is first shown.
    object->set_active(false);
    auto* panel = object->add_component<StatsPanel>();
    panel->carName = sim.add<engine::ui::Text>("CarName");
    panel->robotName = sim.add<engine::ui::Text>("RobotName");
    std::vector<engine::ui::Image*> carBars, robotBars;
    for (auto* slot : {&panel->powerSprite, &panel->durabilitySprite, &panel->speedSprite, &panel->nitroSprite}) {
        *slot = sim.add<engine::ui::Image>("Bar");
        carBars.push_back(slot->get());
    }
    for (auto* slot : {&panel->powerSprite_R, &panel->durabilitySprite_R, &panel->speedSprite_R, &panel->nitroSprite_R}) {
        *slot = sim.add<engine::ui::Image>("Bar");
        robotBars.push_back(slot->get());
    }
    const Catalogue* catalogue = chosen_characters::shipped();
    ASSERT_TRUE(catalogue);
    // Places count from 0, so these are the third car and the second robot. Neither is the first,
    // so a fallback to the first item would be noticed.
    auto car = catalogue->carFactory.getCarModelByIndex(2);
    auto robot = catalogue->robotFactory.getCarModelByIndex(1);
    ASSERT_TRUE(car && robot);

    object->set_active(true);
    sim.run_for(0.3);
    // With nothing stored the panel says so, unlike chosen_characters::car, which falls back on
    // the first car.
    EXPECT_EQ(panel->carName->text(), "No car chosen");
    EXPECT_EQ(panel->robotName->text(), "No robot chosen");
    for (auto* bar : carBars) EXPECT_EQ(bar->fill_amount(), 0.0f);
    for (auto* bar : robotBars) EXPECT_EQ(bar->fill_amount(), 0.0f);

    object->set_active(false);
    // The keys are stored while the panel is hidden, so the new names and bars must come from
    // showing it again.
    engine::prefs::set_string(PrefKeys::selectedCarKey, car->modelKey());
    engine::prefs::set_string(PrefKeys::selectedRobotKey, robot->modelKey());
    object->set_active(true);
    sim.run_for(0.3);
    EXPECT_EQ(panel->carName->text(), car->carModel->carName.value_or("?"));
    EXPECT_EQ(panel->robotName->text(), robot->carModel->name.value_or("?"));
    const CarSpecs carSpecs = car->getCarSpecsStruct();
    const RobotSpecs robotSpecs = robot->getCarSpecsStruct();
    const std::vector<float> carWant{carSpecs.engine, carSpecs.speed, carSpecs.grip, carSpecs.acceleration};
    // Listed in the order of the slots above: power, durability, speed, nitro. For a robot these
    // show energy, ammo, speed and fire rate, so here the speed bar does show speed.
    const std::vector<float> robotWant{robotSpecs.energy, robotSpecs.ammo, robotSpecs.speed, robotSpecs.fireRate};
    for (std::size_t i = 0; i < 4; ++i) {
        // Without maxNumbers set, a full bar stands for 100, so a rating of 80 gives 0.8.
        EXPECT_FLOAT_EQ(carBars[i]->fill_amount(), carWant[i] / 100) << i;
        EXPECT_FLOAT_EQ(robotBars[i]->fill_amount(), robotWant[i] / 100) << i;
    }
    // The comparisons above would also hold if every rating were 0, so one bar is required to be
    // filled.
    EXPECT_GT(carBars[0]->fill_amount(), 0.0f) << "the catalogue rates every car";
}

}  // namespace
