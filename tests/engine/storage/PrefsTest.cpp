/*
 * Checks how the preference store copes with bad input: entries it cannot read, floats a JSON file
 * cannot hold, a folder in place of its file, and temporary files from an interrupted save. Tests
 * that prepare the data directory do so before their first prefs call, because the expectations
 * need that call to find the prepared files. What reached the disk is checked by saving,
 * restarting the Sim and asking again, or by reading the raw file. The closing test covers the
 * reasons engine::read_file gives for failing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/Files.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"

using engine::testing::Sim;
namespace prefs = engine::prefs;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as given, and the unnamed stream closes at the end of the statement,
// so the file is complete when this returns.
void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A file that cannot be opened reads as an empty string, so a missing copy shows up as a failed
// comparison.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before tests compare them with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Prefs, AnEntryOfAWrongKindIsDroppedByNameAndEveryOtherEntryKept) {
    // The numbers sit outside what fits: 4294967296 is 2^32, -2147483649 is one below the smallest
    // signed 32-bit integer, and 1e300 is far beyond the largest float, about 3.4e38.
    struct Case {
        const char* what;
        const char* entry;  // the bad entry, "Bad": ...
        const char* report;
    } cases[] = {
        {"true", R"("Bad": true)", R"("Bad" (a boolean, neither a number nor a text))"},
        {"null", R"("Bad": null)", R"("Bad" (a null, neither a number nor a text))"},
        {"past 32 bits", R"("Bad": 4294967296)", R"("Bad" (out of range))"},
        {"below 32 bits", R"("Bad": -2147483649)", R"("Bad" (out of range))"},
        {"past 64 bits unsigned", R"("Bad": 18446744073709551615)", R"("Bad" (out of range))"},
        {"past a float", R"("Bad": 1e300)", R"("Bad" (out of range))"},
        {"an array", R"("Bad": [1])", R"("Bad" (a array, neither a number nor a text))"},
    };
    for (const auto& c : cases) {
        Sim sim;
        const fs::path file = sim.data_dir() / "prefs.json";
        // The bad entry stands between good ones, so a loader that stopped at it would lose Level,
        // PlayerName and Volume.
        const std::string original = std::string(R"({"userConsent": 1, "Coins": 777, )") + c.entry +
                                     R"(, "Level": 4, "PlayerName": "Robo", "Volume": 0.5})";
        write(file, original);
        EXPECT_EQ(prefs::get_int("userConsent"), 1) << c.what;
        EXPECT_EQ(prefs::get_int("Coins"), 777) << c.what;
        EXPECT_EQ(prefs::get_int("Level"), 4) << c.what;
        EXPECT_EQ(prefs::get_string("PlayerName"), "Robo") << c.what;
        EXPECT_FLOAT_EQ(prefs::get_float("Volume"), 0.5f) << c.what;
        EXPECT_FALSE(prefs::has_key("Bad")) << c.what;
        const fs::path copy = sim.data_dir() / "prefs.json.corrupt";
        EXPECT_TRUE(sim.logged("The preference store " + file.string() + " holds entries that cannot be read: " +
                               c.report + "; they were dropped and every other entry kept; the original file was "
                               "copied to " + copy.string()))
            << c.what;
        EXPECT_EQ(read(copy), original) << c.what;
        EXPECT_EQ(read(file), original) << c.what << ": the store file is only replaced by a save";

        // Saving writes the store without the bad entry; the restart is there so that the next
        // read comes from that file and not from memory.
        ASSERT_TRUE(prefs::save()) << c.what;
        sim.restart();
        EXPECT_EQ(prefs::get_int("Coins"), 777) << c.what;
        EXPECT_EQ(read(copy), original) << c.what << ": the copy outlives the save";
        EXPECT_FALSE(nlohmann::json::parse(read(file)).contains("Bad")) << c.what;
    }
}

TEST(Prefs, SeveralBadEntriesAreAllNamed) {
    Sim sim;
    write(sim.data_dir() / "prefs.json", R"({"a": true, "Coins": 3, "b": {}})");
    EXPECT_EQ(prefs::get_int("Coins"), 3);
    EXPECT_TRUE(engine::log::contains_prefix(
        "The preference store " + (sim.data_dir() / "prefs.json").string() +
        R"( holds entries that cannot be read: "a" (a boolean, neither a number nor a text), "b" (a object, )"));
}

TEST(Prefs, AFloatTheFileCannotHoldIsRefusedAndTheOldValueKept) {
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        Sim sim;
        prefs::set_float("Volume", 0.5f);
        // JSON has no number for NaN or infinity, so the refusal has to come here, when the value
        // is set, and not at the save.
        prefs::set_float("Volume", bad);
        EXPECT_TRUE(engine::log::contains_prefix("The preference \"Volume\" was not set: ")) << bad;
        EXPECT_FLOAT_EQ(prefs::get_float("Volume"), 0.5f) << bad;
        ASSERT_TRUE(prefs::save());
        sim.restart();
        EXPECT_FLOAT_EQ(prefs::get_float("Volume"), 0.5f) << bad;
        EXPECT_FALSE(engine::log::contains_prefix("The preference store ")) << bad << ": nothing to drop on loading";
    }
}

TEST(Prefs, AFolderInPlaceOfTheStoreIsReportedAndTheGameGoesOnWithoutIt) {
    Sim sim;
    const fs::path file = sim.data_dir() / "prefs.json";
    // The inner folder lets the test see that the failed save left the contents alone.
    fs::create_directories(file / "inside");
    EXPECT_FALSE(prefs::has_key("Coins"));
    EXPECT_TRUE(sim.logged("The preference store " + file.string() +
                           " is a folder, not a file; the game starts with an empty store"));
    prefs::set_int("Coins", 5);
    EXPECT_EQ(prefs::get_int("Coins"), 5);
    EXPECT_FALSE(prefs::save());
    EXPECT_TRUE(engine::log::contains_prefix("Could not save " + file.string() + ": "));
    EXPECT_TRUE(fs::is_directory(file / "inside")) << "the folder is left as it is";
    EXPECT_EQ(names_in(sim.data_dir()), std::vector<std::string>{"prefs.json"}) << "no temporary file is left";
}

TEST(Prefs, TemporaryFilesOfInterruptedSavesAreRemovedAtStartUp) {
    Sim sim;
    const fs::path dir = sim.data_dir();
    write(dir / "prefs.json", R"({"Coins": 9})");
    // Ours: the hidden name with six characters after it. Not ours: anything else.
    for (const char* name : {".prefs.json.a1B2c3", ".prefs.json.XXXXXX", ".prefs.json.000000"})
        write(dir / name, R"({"Coins": 1})");
    // Each name breaks the pattern in one way: five characters, seven, a dash, no leading dot,
    // another store's name, and no dot before the six characters.
    for (const char* name : {".prefs.json.a1B2c", ".prefs.json.a1B2c3d", ".prefs.json.a-B2c3", "prefs.json.a1B2c3",
                             ".other.json.a1B2c3", ".prefs.jsonXa1B2c3"})
        write(dir / name, "keep");
    // The suffix "folder" has six letters and fits the pattern, so only being a folder spares this
    // one.
    fs::create_directories(dir / ".prefs.json.folder");

    // Reading a key loads the store; 9 rather than 1 shows that no temporary file was taken for
    // it.
    EXPECT_EQ(prefs::get_int("Coins"), 9);
    EXPECT_TRUE(sim.logged("Removed 3 temporary files left beside " + (dir / "prefs.json").string() +
                           " by an interrupted save"));
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{".other.json.a1B2c3", ".prefs.json.a-B2c3",
                                                       ".prefs.json.a1B2c", ".prefs.json.a1B2c3d",
                                                       ".prefs.json.folder", ".prefs.jsonXa1B2c3", "prefs.json",
                                                       "prefs.json.a1B2c3"}));
}

TEST(Files, ReadingSaysWhyItFailed) {
    engine::testing::TempDir dir;
    std::string why;
    EXPECT_FALSE(engine::read_file(dir.path() / "missing", &why));
    EXPECT_EQ(why, "it does not exist");
    EXPECT_FALSE(engine::read_file(dir.path(), &why));
    EXPECT_EQ(why, "it is a folder");
    EXPECT_FALSE(engine::read_file("/dev/null", &why));
    EXPECT_EQ(why, "it is not a regular file");
    write(dir.path() / "empty", "");
    // An empty file is a success with empty text, distinct from the failures above.
    EXPECT_EQ(engine::read_file(dir.path() / "empty"), std::string());
}
