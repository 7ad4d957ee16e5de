/*
 * Exercises saving and loading plists on a real disk, in a temporary folder or the data folder of
 * a Sim. Saves are judged by what is left afterwards: the target's content and the sorted folder
 * listing, where a forgotten temporary file would show up. Failing saves must also log a reason,
 * so those tests capture the log before they call the save. One failure is provoked in a forked
 * child, because the file size limit it needs would otherwise hit the whole test process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/progress/GlobalDataHandler.hpp"
#include "game/progress/PListFiles.hpp"
#include "game/progress/PListManager.hpp"
#include "tests/game/progress/PListTestSupport.hpp"

using plist_test::CapturedLog;

namespace {

// About a megabyte of text: the file gets it in several blocks.
PListDict large_table() {
    PListDict table = make_plist_dict();
    // An entry takes over 70 bytes once written, 34 of them the value, so 20000 entries come to
    // well over a megabyte.
    for (int i = 0; i < 20000; ++i)
        (*table)["item_" + std::to_string(i)] = "a value long enough to fill blocks";
    return table;
}

TEST(PListFiles, SaveReplacesTheFileWholeAndLeavesNothingBeside) {
    engine::testing::TempDir folder;
    const std::string path =
        (folder.path() / "data" / "GameStateData.plist").string();  // folder made on demand
    PListDict table = large_table();
    (*table)["money"] = 100;
    ASSERT_TRUE(PListManager::SavePlistToFile(path, table));
    (*table)["money"] = 250;
    // The second save meets an existing file, unlike the first, which also had to create the data
    // folder.
    ASSERT_TRUE(PListManager::SavePlistToFile(path, table));

    EXPECT_EQ(plist_test::names_in(folder.path() / "data"), std::vector<std::string>{"GameStateData.plist"});
    PListDict loaded;
    ASSERT_TRUE(PListManager::ParsePListFile(path, loaded));
    EXPECT_EQ(*loaded->at("money").as<std::int32_t>(), 250);
    EXPECT_EQ(loaded->size(), table->size());
    // The last entry added is checked too, so a file cut short could not pass on its first entries
    // alone.
    EXPECT_EQ(*loaded->at("item_19999").as<std::string>(), *table->at("item_19999").as<std::string>());
}

TEST(PListFiles, SaveThatFailsMidWriteKeepsThePreviousFile) {
    engine::testing::TempDir folder;
    const std::string path = plist_test::file_in(folder, "GameStateData.plist");
    plist_test::write_file(path, "previous save");

    // The child runs out of file size part way through the new file, as a full disk would do.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // SIGXFSZ would kill the child by default; ignored, the oversized write returns an error that
    // the save can handle. The child leaves through _exit, which skips destructors and the rest of
    // the test run, so it never tears down the folder the parent still inspects.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Captured lines live in the child's own memory, so it checks them itself and reports
        // through its exit code.
        engine::log::start_capture();
        const bool saved = PListManager::SavePlistToFile(path, large_table());
        const bool logged = engine::log::contains_prefix("Could not save " + path + ": ");
        ::_exit(!saved && logged ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if a signal ended the child, in which case there would be no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save should fail and say why";
    EXPECT_EQ(plist_test::read_file(path), "previous save");
    EXPECT_EQ(plist_test::names_in(folder.path()), std::vector<std::string>{"GameStateData.plist"});
}

TEST(PListFiles, SaveOverSomethingThatIsNoFileFailsAndCleansUp) {
    engine::testing::TempDir folder;
    const std::string path = plist_test::file_in(folder, "GameStateData.plist");
    std::filesystem::create_directory(path);
    // Makes the folder non-empty, and its content later shows that the failed save did not disturb
    // it.
    plist_test::write_file(plist_test::file_in(folder, "GameStateData.plist/keep"), "x");

    CapturedLog log;
    EXPECT_FALSE(PListManager::SavePlistToFile(path, large_table()));
    EXPECT_TRUE(engine::log::contains_prefix("Could not save " + path + ": "));
    EXPECT_EQ(plist_test::names_in(folder.path()), std::vector<std::string>{"GameStateData.plist"});
    EXPECT_EQ(plist_test::read_file(plist_test::file_in(folder, "GameStateData.plist/keep")), "x");
}

TEST(PListFiles, AFolderInPlaceOfTheFileIsReadAsNothingWithTheReason) {
    engine::testing::TempDir folder;
    const std::string path = plist_test::file_in(folder, "GameStateData.plist");
    std::filesystem::create_directory(path);
    CapturedLog log;
    EXPECT_FALSE(PListFiles::read(path).succeeded());
    EXPECT_TRUE(engine::log::contains("Could not read " + path + ": it is a folder"));
}

TEST(PListFiles, TheDataHandlerRemovesTemporariesOfCrashedSavesWhenItWakes) {
    engine::testing::Sim sim;
    const auto dir = sim.data_dir();
    plist_test::write_file((dir / "GameStateData.plist").string(), "saved");
    plist_test::write_file((dir / ".GameStateData.plist.Ab12Cd").string(), "half");
    // Same name pattern but for another plist, so the cleanup has to match the file name and not
    // just the leading dot.
    plist_test::write_file((dir / ".StaticData.plist.Ab12Cd").string(), "not the handler's");
    sim.add<GlobalDataHandler>("Data");
    EXPECT_EQ(plist_test::names_in(dir),
              (std::vector<std::string>{".StaticData.plist.Ab12Cd", "GameStateData.plist"}));
}

TEST(PListFiles, ReadingAPath) {
    engine::testing::TempDir folder;
    const std::string present = plist_test::file_in(folder, "StaticData.plist");
    const std::string missing = plist_test::file_in(folder, "nothing.plist");
    // The length is given because the text holds a NUL: 5 + 1 + 4 = 10 bytes. Without it the
    // string would end after "bytes".
    plist_test::write_file(present, std::string("bytes\0kept", 10));
    CapturedLog log;

    const PListFileRead local = PListFiles::read(present);
    EXPECT_TRUE(local.is_done());
    EXPECT_TRUE(local.succeeded());
    EXPECT_EQ(local.bytes(), std::string("bytes\0kept", 10));

    const PListFileRead absent = PListFiles::read(missing);
    EXPECT_TRUE(absent.is_done());
    EXPECT_FALSE(absent.succeeded());
    EXPECT_TRUE(engine::log::contains("File doesn't exist: " + missing));

    PListDict table;
    EXPECT_FALSE(PListManager::ParsePListFile(missing, table));
    // Two, because the capture also covers the direct read above: one line from there, one from
    // ParsePListFile.
    EXPECT_EQ(engine::log::count("File doesn't exist: " + missing), 2);
    EXPECT_FALSE(table);

    EXPECT_TRUE(PListFiles::isWebPath("jar:file:///data/app/base.apk!/assets/StaticData.plist"));
    EXPECT_FALSE(PListFiles::isWebPath("/home/player/.local/share/robocity/GameStateData.plist"));
}

}  // namespace
