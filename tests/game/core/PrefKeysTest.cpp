/*
 * Checks the exact text of preference keys and store links, and that coin and gem writes survive a
 * restart.
 */
#include <gtest/gtest.h>

#include "engine/testing/Sim.hpp"
#include "engine/core/App.hpp"
#include "engine/core/Settings.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/PrefsMgr.hpp"

// Saved values are found again by these exact strings, uneven separators included: WeaponLock has
// an underscore before its number and ModeLock has none. Changing one would orphan the data saved
// under it.
TEST(PrefKeys, CompositeKeysJoinPlainDecimalNumbers) {
    EXPECT_EQ(PrefKeys::RewardShown(0), "RewardShown0");
    EXPECT_EQ(PrefKeys::ModeLock(1), "ModeLock1");
    EXPECT_EQ(PrefKeys::WeaponLock(2), "WeaponLock_2");
    EXPECT_EQ(PrefKeys::CutsceneSeen(0, 1), "Lvl-0_P_1CS-SHN");
    EXPECT_EQ(PrefKeys::CutsceneSeen(2, 3), "Lvl-2_P_3CS-SHN");
    EXPECT_EQ(PrefKeys::RewardShown(12), "RewardShown12");
}

TEST(PrefsMgr, CoinsAndGemsGoThroughTheirKeysAndFlush) {
    engine::testing::Sim sim;
    PrefsMgr::COINS(250);
    PrefsMgr::GEMS(4);
    sim.restart();  // flushed at once: no quit needed
    EXPECT_EQ(PrefsMgr::COINS(), 250);
    EXPECT_EQ(PrefsMgr::GEMS(), 4);
}

TEST(GlobalStrings, StoreLinksAreBuiltFromTheApplicationIdentifier) {
    engine::testing::Sim sim;
    EXPECT_EQ(GlobalStringsContainer::RATEUS(), "https://robocity.example/apps/" + engine::app::identifier());
    engine::settings::set("app.identifier", "org.example.robo");
    EXPECT_EQ(GlobalStringsContainer::RATEUS(), "https://robocity.example/apps/org.example.robo");
    // A configured page replaces the default one and its {id} is filled with the identifier; the
    // MOREAPPS link does not follow this setting.
    engine::settings::set("store.app_page", "https://shop.example/{id}/rate");
    EXPECT_EQ(GlobalStringsContainer::RATEUS(), "https://shop.example/org.example.robo/rate");
    EXPECT_EQ(GlobalStringsContainer::MOREAPPS(), "https://robocity.example/apps");
    EXPECT_NE(GlobalStringsContainer::DRAGONFIRE(), GlobalStringsContainer::DRAGONIDLE());
}
