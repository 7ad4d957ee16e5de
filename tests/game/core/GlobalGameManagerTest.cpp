/*
 * Starts the coin and level services in a simulated engine and checks how balances move from an
 * old data file into the preference store. An import test writes the old file, calls boot, steps
 * the sim and then looks at the store, the manager and the file on disk. sim.restart plays the
 * part of the next program start, after which boot is called again for new objects. The remaining
 * tests cover the handler's timed readiness, the highest level, data deletion and a start scene
 * that is loaded twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Scene.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/GlobalDataFile.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/progress/GlobalDataHandler.hpp"

using engine::testing::Sim;
namespace prefs = engine::prefs;
namespace fs = std::filesystem;

namespace {

struct Services {
    GlobalGameManager* manager;
    GlobalDataHandler* handler;
};

// The objects exist on return, but the tests step the sim once before reading what the import did.
// A file that should be imported is therefore written before this call.
Services boot(Sim& sim) {
    auto* go = sim.object("Services");
    auto* handler = go->add_component<GlobalDataHandler>();
    auto* manager = sim.add<GlobalGameManager>("GlobalGameManager");
    return {manager, handler};
}

fs::path old_file(Sim& sim) { return sim.data_dir() / GlobalDataFile::FileName; }

}  // namespace

TEST(GlobalGameManager, AFirstStartWithoutTheOldFileHasNoCoinsAndLevelZero) {
    Sim sim;
    auto s = boot(sim);
    sim.step();
    EXPECT_FALSE(prefs::has_key("Coins"));
    EXPECT_EQ(s.manager->GetCurrentCoins(), 0);
    EXPECT_EQ(s.manager->GetCurrentLevelNum(), 0);
    EXPECT_EQ(GlobalGameManager::Instance(), s.manager);
    s.manager->SelectNextLevel();
    EXPECT_EQ(s.manager->GetCurrentLevelNum(), 1);
}

TEST(GlobalGameManager, ImportsTheOldFileOnceAndTheNextStartKeepsTheValues) {
    Sim sim;
    ASSERT_TRUE(GlobalDataFile::Write(old_file(sim), 500, 20));
    auto s = boot(sim);
    sim.step();
    EXPECT_EQ(prefs::get_int("Coins"), 500);
    EXPECT_EQ(prefs::get_int("Gems"), 20);
    // The file goes once its values are stored; if it stayed, a later start could import 500 again
    // over whatever the balance had become.
    EXPECT_FALSE(fs::exists(old_file(sim)));
    EXPECT_EQ(s.manager->GetCurrentCoins(), 500);

    sim.restart();  // the import flushed the store
    auto again = boot(sim);
    sim.step();
    EXPECT_EQ(again.manager->GetCurrentCoins(), 500);
    EXPECT_EQ(prefs::get_int("Gems"), 20);
}

TEST(GlobalGameManager, AFileThatIsNotTwoStreamsIsLeftInPlaceAndNotImported) {
    // The offsets fit the bytes that GlobalDataFile::Write produces: altering offset 107 needs a
    // file of at least 108 bytes. They must be chosen anew if that layout changes. Offset 0 is a
    // valid place to alter, so npos and not 0 marks a row without an altered byte.
    struct Case {
        const char* what;
        std::size_t cut;       // bytes kept (0: all)
        std::size_t flip;      // offset of a byte to alter (npos: none)
        std::size_t extra;     // bytes appended
    } cases[] = {
        {"truncated", 100, std::string::npos, 0},
        {"class name altered", 0, 30, 0},
        {"message end altered", 0, 107, 0},
        {"trailing bytes", 0, std::string::npos, 1},
    };
    for (const auto& c : cases) {
        Sim sim;
        ASSERT_TRUE(GlobalDataFile::Write(old_file(sim), 500, 20));
        std::vector<char> bytes;
        {
            std::ifstream in(old_file(sim), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (c.cut) bytes.resize(c.cut);
        if (c.flip != std::string::npos) bytes[c.flip] ^= 0x5A;
        bytes.insert(bytes.end(), c.extra, '\0');
        {
            // The stream closes at the end of this block, so that the bytes are in the file before
            // the manager starts.
            std::ofstream out(old_file(sim), std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        auto s = boot(sim);
        sim.step();
        EXPECT_FALSE(prefs::has_key("Coins")) << c.what;
        EXPECT_EQ(s.manager->GetCurrentCoins(), 0) << c.what;
        EXPECT_TRUE(fs::exists(old_file(sim))) << c.what;
        // An equal size shows that the rejected file was not cut or extended either.
        EXPECT_EQ(fs::file_size(old_file(sim)), bytes.size()) << c.what;
        EXPECT_TRUE(engine::log::contains_prefix("The old data file " + old_file(sim).string() + " was not imported: "))
            << c.what;
    }
}

TEST(GlobalGameManager, TheOldFileStaysUntilItsBalancesAreSavedInTheStore) {
    // A save that stops before the new store replaces the old one, and a store that cannot be written
    // at all (a folder in its place), as a full disk would leave it.
    for (const bool folder : {false, true}) {
        Sim sim;
        ASSERT_TRUE(GlobalDataFile::Write(old_file(sim), 777, 9));
        if (folder)
            fs::create_directories(sim.data_dir() / "prefs.json");
        else
            prefs::testing::fail_next_save_before_rename();
        boot(sim);
        sim.step();
        // The balances must reach the store before the file is deleted. In the other order, this
        // failed save would lose the 777 coins.
        EXPECT_TRUE(fs::exists(old_file(sim))) << folder;
        EXPECT_TRUE(sim.logged("The old data file " + old_file(sim).string() +
                               " is kept until its balances are saved in the preference store"))
            << folder;
        // The planted failure covers one save only, but the folder would go on blocking the store,
        // so it has to go before the next start.
        if (folder) fs::remove(sim.data_dir() / "prefs.json");

        sim.restart();  // the next start imports it again, now that the store can be written
        auto again = boot(sim);
        sim.step();
        EXPECT_EQ(again.manager->GetCurrentCoins(), 777) << folder;
        EXPECT_EQ(prefs::get_int("Gems"), 9) << folder;
        EXPECT_FALSE(fs::exists(old_file(sim))) << folder;
    }
}

TEST(GlobalDataHandlerReadiness, AWaitingRoutineResumesFiveSecondsOfGameTimeLater) {
    Sim sim;
    Services s{nullptr, sim.add<GlobalDataHandler>("Data")};
    struct Waiter : engine::Behaviour {
        bool resumed = false;
        engine::Routine Wait(GlobalDataHandler* h) {
            co_await h->initGlobalDataHandler();
            resumed = true;
        }
    };
    auto* w = sim.add<Waiter>();
    w->start_routine(w->Wait(s.handler));
    // No frame has run since start_routine, so the routine must set these before its first wait.
    EXPECT_TRUE(s.handler->isReady);
    EXPECT_FLOAT_EQ(s.handler->loadingBarValue, 0.75f);
    // The object was created as "Data", so the handler has renamed it.
    EXPECT_EQ(s.handler->game_object()->name(), "GlobalDataHandler");
    sim.run_for(4.9);
    EXPECT_FALSE(w->resumed);
    sim.run_for(0.1);
    EXPECT_TRUE(w->resumed);
    EXPECT_FLOAT_EQ(s.handler->loadingBarValue, 1.0f);
    // The delegate runs when one is set.
    int calls = 0;
    s.handler->myDelegate = [&] { ++calls; };
    s.handler->start_routine(s.handler->initGlobalDataHandler());
    sim.run_for(5.0);
    EXPECT_EQ(calls, 1);
}

TEST(VantaGlobalGameManager, HighestLevelIsClampedAndOnlyRaised) {
    Sim sim;
    auto* v = VantaGlobalGameManager::Instance();
    EXPECT_EQ(v->getHighestUnlockedLevel(), 1);
    // 12 is above the top level and is stored as 10.
    v->forceSetHighestLevel(12);
    EXPECT_EQ(prefs::get_int("HighestLevel"), 10);
    prefs::set_int("HighestLevel", 5);
    v->currentLevel = 3;
    v->setLevelCompleted();
    // Completing level 3 unlocks level 4. That is below the stored 5, so nothing changes; with 2
    // stored, the value is raised to 4.
    EXPECT_EQ(prefs::get_int("HighestLevel"), 5);
    prefs::set_int("HighestLevel", 2);
    v->setLevelCompleted();
    EXPECT_EQ(prefs::get_int("HighestLevel"), 4);
}

// The coins are held both in the store and in the shared asset. Wiping only the store would leave
// 70 in memory, from where a later save could bring them back.
TEST(DataDeletion, WipesTheStoreTheOldFileAndTheCoinsInMemory) {
    Sim sim;
    auto asset = GlobalGameDataAsset::Shared();
    asset->coins = 70;
    prefs::set_int("Coins", 70);
    GlobalDataFile::Write(old_file(sim), 1, 2);
    auto* d = sim.add<DataDeletionScript>();
    d->globalData = asset;
    d->ClearData();
    EXPECT_FALSE(prefs::has_key("Coins"));
    EXPECT_FALSE(fs::exists(old_file(sim)));
    EXPECT_EQ(asset->coins, 0);
}

TEST(GlobalGameManager, TheStartSceneLoadedAgainKeepsTheFirstManagerAndItsUnsavedCoins) {
    Sim sim;
    // An old file that cannot be imported: every import attempt says so, so a replay would show.
    {
        std::ofstream out(old_file(sim), std::ios::binary);
        out << "not two streams";
    }
    engine::SceneManager::register_builder("StartAgain", [](engine::Scene&) {
        engine::GameObject::create("GlobalGameManager")->add_component<GlobalGameManager>();
    });
    // A failed import writes a line with this prefix, so the count shows whether a later manager
    // tried again.
    auto import_attempts = [&] {
        const std::string prefix = "The old data file " + old_file(sim).string() + " was not imported: ";
        return std::count_if(sim.logs().begin(), sim.logs().end(),
                             [&](const engine::log::Line& l) { return l.text.starts_with(prefix); });
    };
    // Loaded between frames, as the program loads its first scene.
    ASSERT_TRUE(sim.runtime().scenes().load_now("StartAgain"));
    sim.frames(2);
    GlobalGameManager* first = GlobalGameManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(import_attempts(), 1);
    // These 40 exist only in memory; if the second load replaced the manager's data or read the
    // store again, they would be gone.
    first->globalData->AddToCoins(40);  // not saved yet

    ASSERT_TRUE(sim.runtime().scenes().load_now("StartAgain"));
    sim.frames(3);
    EXPECT_EQ(GlobalGameManager::Instance(), first);
    EXPECT_EQ(engine::find_objects_of_type<GlobalGameManager>().size(), 1u);
    EXPECT_EQ(first->GetCurrentCoins(), 40);
    EXPECT_EQ(import_attempts(), 1);
}
