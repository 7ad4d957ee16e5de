/*
 * Checks that the static reporting points can be called whether or not anything stands behind
 * them: with no level, quest or player they accept a score and answer null, and a PlayerManager
 * fills in the location while it lives.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/MissionReports.hpp"
#include "game/player/PlayerManager.hpp"

using engine::testing::Sim;

TEST(MissionReports, EmptySlotsTakeReportsWithoutALevelOrAQuest) {
    Sim sim;
    DestructionScore::Add(50);
    EXPECT_EQ(ActiveQuest::get(), nullptr);
    EXPECT_EQ(PlayerLocation::Character(), nullptr);
}

TEST(MissionReports, ThePlayerManagerTellsTheCityWhereTheCharacterIsUntilItsSceneGoes) {
    Sim sim;
    auto* character = sim.object("Character");
    auto* manager_object = sim.object("PlayerManager");
    // Inactive while being built, so animalController is set before the manager first becomes
    // active.
    manager_object->set_active(false);
    auto* manager = manager_object->add_component<PlayerManager>();
    manager->animalController = character;
    manager_object->set_active(true);
    EXPECT_EQ(PlayerLocation::Character(), character);
    engine::destroy(manager_object);
    sim.step();
    EXPECT_EQ(PlayerLocation::Character(), nullptr);
}
