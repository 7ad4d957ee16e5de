/*
 * Checks how the static catalogue is read when the assets folder is given as a file address. The
 * address is set before the parse starts, the request is waited for in real time, and a few frames
 * then let the routine resume and finish.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/Paths.hpp"
#include "engine/storage/Web.hpp"
#include "engine/testing/Sim.hpp"
#include "game/progress/GlobalDataHandler.hpp"
#include "game/progress/HashTableDB.hpp"

using engine::testing::Sim;

// On the phone the packaged assets are only reachable by address: documents under an address are
// read through the web layer, the rest straight from disk.
TEST(GlobalDataHandlerFiles, ReadsTheCatalogueFromAnAssetAddress) {
    // Declared before the Sim, so the folder is removed only after the Sim is gone.
    engine::testing::TempDir assets;
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(assets.path() / "StaticData.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>speed</key><integer>7</integer></dict></plist>)";
    Sim sim;
    engine::paths::set_assets("file://" + assets.path().string());
    auto* handler = sim.add<GlobalDataHandler>("Data");
    auto read = handler->start_routine(handler->parseStaticData());
    EXPECT_TRUE(read.running()) << "waits for the request";
    ASSERT_TRUE(engine::web::wait_for_deliveries(20.0));
    sim.frames(2);
    EXPECT_FALSE(read.running());
    ASSERT_TRUE(handler->staticDataTable);
    auto speed = HashTableDB::getValueForKey(handler->staticDataTable, "speed");
    // Checked first because std::get throws on another type.
    ASSERT_TRUE(std::holds_alternative<std::int32_t>(speed));
    EXPECT_EQ(std::get<std::int32_t>(speed), 7);
}

// A failed request ends in a log line, and the table, never filled here, stays null.
TEST(GlobalDataHandlerFiles, AnUnreachableAddressLeavesTheTablesAsTheyWere) {
    Sim sim;
    engine::paths::set_assets("file:///no/such/folder");
    auto* handler = sim.add<GlobalDataHandler>("Data");
    handler->start_routine(handler->parseStaticData());
    ASSERT_TRUE(engine::web::wait_for_deliveries(20.0));
    sim.frames(2);
    EXPECT_FALSE(handler->staticDataTable);
    EXPECT_TRUE(engine::log::contains_prefix("web: GET file:///no/such/folder/StaticData.plist failed"));
}
