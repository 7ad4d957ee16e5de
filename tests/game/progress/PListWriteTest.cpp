/*
 * Checks the writer against the reader: whatever SavePlistToText produces is compared as text and,
 * in most tests, parsed again. A parameterized suite does this for single values, and later tests
 * for a nested tree and for depth at the limit. The others cover trees that cannot be saved, where
 * the call must fail, log why, and leave both the output string and an existing file as they were.
 * Tables are shared handles, so a dict may still be filled after it has been put into its parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "game/progress/PListManager.hpp"
#include "tests/game/progress/PListTestSupport.hpp"

using plist_test::CapturedLog;

namespace {

// Builds a universal time from a date, whole hours and a remainder in ticks of 100 ns: 1234567
// ticks come out as .1234567 seconds. The day is converted to ticks before the rest is added,
// since a count of days could not hold it.
PListDate date_of(int y, unsigned m, unsigned d, int h, long long ticks) {
    using namespace std::chrono;
    PListDate date;
    date.time = time_point_cast<PListDate::Ticks>(sys_days{year{y} / month{m} / day{d}}) + hours{h} +
                PListDate::Ticks{ticks};
    return date;
}

struct RoundTrip {
    const char* what;
    PListValue value;
    std::string element;  // as it appears in the written text
    // Kept apart from the value because the kind can change on the way: int16 and int64 both
    // return as int32, and a double returns as a float.
    PListValue readBack;  // what loading the text gives
};

void PrintTo(const RoundTrip& r, std::ostream* os) {
    *os << r.what;
}

class WrittenValue : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(WrittenValue, IsWrittenAsItsElementAndReadBack) {
    PListDict table = make_plist_dict();
    (*table)["v"] = GetParam().value;
    std::string text;
    ASSERT_TRUE(PListManager::SavePlistToText(table, text));
    // The newlines and the tab pin the layout as well: the element stands alone on the line after
    // its key, one level in.
    EXPECT_NE(text.find("<key>v</key>\n\t" + GetParam().element + "\n"), std::string::npos) << text;

    PListDict loaded;
    ASSERT_TRUE(PListManager::ParsePListFile(text, loaded, false));
    const PListValue& back = loaded->at("v");
    // Compares the kind first, so a number that came back as another type fails even if it looks
    // the same.
    EXPECT_EQ(back.index(), GetParam().readBack.index()) << back.kind_name();
    // Containers are held by handle, and the loaded one is never the same object as the expected
    // one, so their text forms are compared instead.
    if (back.as<PListDict>() || back.as<PListList>())
        EXPECT_EQ(back.text_form(), GetParam().readBack.text_form());
    else
        EXPECT_EQ(static_cast<const PListVariant&>(back),
                  static_cast<const PListVariant&>(GetParam().readBack));
}

// A carriage return is written as &#13; because an XML parser turns a literal one into a line
// feed, and the round trip would lose it. Quotes need no escaping between tags, only <, > and & do
// here. The first case is the largest int64 value that still reads back as an int32.
INSTANTIATE_TEST_SUITE_P(
    PList, WrittenValue,
    ::testing::Values(
        RoundTrip{"int64 at the top of int32", std::int64_t{2147483647}, "<integer>2147483647</integer>",
                  std::int32_t{2147483647}},
        RoundTrip{"int16", std::int16_t{-7}, "<integer>-7</integer>", std::int32_t{-7}},
        RoundTrip{"float", 0.1f, "<real>0.1</real>", 0.1f},
        RoundTrip{"double", 1e-3, "<real>0.001</real>", 1e-3f},
        RoundTrip{"large float", 3.4e38f, "<real>3.4e+38</real>", 3.4e38f},
        RoundTrip{"true", true, "<true/>", true}, RoundTrip{"false", false, "<false/>", false},
        RoundTrip{"date", date_of(2024, 1, 31, 12, 1234567), "<date>2024-01-31T12:00:00.1234567Z</date>",
                  date_of(2024, 1, 31, 12, 1234567)},
        RoundTrip{"escaped text", "<a & \"b\">", "<string>&lt;a &amp; \"b\"&gt;</string>", "<a & \"b\">"},
        RoundTrip{"blank text", "  ", "<string>  </string>", "  "},
        RoundTrip{"empty text", "", "<string></string>", ""},
        RoundTrip{"control characters", "a\r\nb\tc\x01", "<string>a&#13;\nb\tc&#1;</string>",
                  "a\r\nb\tc\x01"},
        RoundTrip{"empty dict", make_plist_dict(), "<dict/>", make_plist_dict()},
        RoundTrip{"empty array", make_plist_list(), "<array/>", make_plist_list()}),
    plist_test::CaseName());

TEST(PListWrite, DocumentCarriesDeclarationDoctypeAndVersion) {
    PListDict table = make_plist_dict();
    std::string text;
    ASSERT_TRUE(PListManager::SavePlistToText(table, text));
    // The whole text is compared, so any change to the header, the line breaks or the short form
    // of an empty root shows here.
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "<dict/>\n"
              "</plist>\n");
}

TEST(PListWrite, NestedTreeSurvivesARoundTrip) {
    PListDict table = make_plist_dict();
    PListList cars = make_plist_list();
    PListDict car = make_plist_dict();
    (*car)["key"] = "vehicle_3";
    (*car)["price"] = 1500;
    (*car)["stats"] = make_plist_dict();
    cars->push_back(car);
    // The lowest value that fits in 32 bits, stored as an int64, must be accepted and come back as
    // an int32.
    cars->push_back(std::int64_t{-2147483648LL});
    (*table)["cars"] = cars;
    (*table)["unlockedLevels"] = make_plist_dict();
    (**table->at("unlockedLevels").as<PListDict>())["1-1"] = "true";

    std::string text;
    ASSERT_TRUE(PListManager::SavePlistToText(table, text));
    PListDict loaded;
    ASSERT_TRUE(PListManager::ParsePListFile(text, loaded, false));
    const PListList& loadedCars = *loaded->at("cars").as<PListList>();
    ASSERT_EQ(loadedCars->size(), 2u);
    const PListDict& loadedCar = *(*loadedCars)[0].as<PListDict>();
    EXPECT_EQ(*loadedCar->at("key").as<std::string>(), "vehicle_3");
    EXPECT_EQ(*loadedCar->at("price").as<std::int32_t>(), 1500);
    EXPECT_TRUE((*loadedCar->at("stats").as<PListDict>())->empty());
    EXPECT_EQ(*(*loadedCars)[1].as<std::int32_t>(), INT32_MIN);
    // The text "true" stays a string; only the true element gives a bool.
    EXPECT_EQ(*(*loaded->at("unlockedLevels").as<PListDict>())->at("1-1").as<std::string>(), "true");
}

// Whatever the reader refuses is refused by the writer too: a file reported as saved always loads again.
TEST(PListWrite, TreesTheReaderWouldRefuseAreNotSavedAndTheOldFileStays) {
    struct Case {
        const char* what;
        std::string key;
        PListValue value;
        const char* error;
    };
    // The length of 3 keeps the NUL and the b; without it the string would end after "a".
    const std::string nul("a\0b", 3);
    // An empty key one level down, to show that the check reaches nested dicts and not just the
    // root.
    PListDict emptyKeyInside = make_plist_dict();
    (*emptyKeyInside)[""] = "bought";
    // The limits are those of the reader: integers must lie between -2147483648 and 2147483647,
    // and reals must fit a float, whose largest value is about 3.4e38. For a NUL the message
    // quotes only the part in front of it, here "a".
    const Case cases[] = {
        {"empty key", "", "1-1", "A dict entry with an empty key cannot be saved"},
        {"empty key in a nested dict", "isBought", emptyKeyInside, "A dict entry with an empty key cannot be saved"},
        {"integer beyond 32 bits", "big", std::int64_t{5'000'000'000LL},
         "The integer 5000000000 does not fit in 32 bits and cannot be saved"},
        {"integer below 32 bits", "small", std::int64_t{-2'147'483'649LL},
         "The integer -2147483649 does not fit in 32 bits and cannot be saved"},
        {"real beyond a float", "huge", 1e300, "The real 1e+300 is too large for 32 bits and cannot be saved"},
        {"NUL in a text", "name", nul, "A text holding a NUL character cannot be saved: \"a\"..."},
        {"NUL in a key", nul, "v", "A key holding a NUL character cannot be saved: \"a\"..."},
    };
    for (const Case& c : cases) {
        engine::testing::TempDir folder;
        const std::string path = plist_test::file_in(folder, "GameStateData.plist");
        plist_test::write_file(path, "previous save");
        // A fresh table for each case, with one valid entry beside the bad one: a single bad entry
        // must stop the whole save.
        PListDict table = make_plist_dict();
        (*table)["money"] = std::int32_t{500};
        (*table)[c.key] = c.value;

        CapturedLog log;
        std::string text = "untouched";
        EXPECT_FALSE(PListManager::SavePlistToText(table, text)) << c.what;
        // The output string is left alone on failure, so a caller never sees half a document.
        EXPECT_EQ(text, "untouched") << c.what;
        EXPECT_FALSE(PListManager::SavePlistToFile(path, table)) << c.what;
        EXPECT_TRUE(engine::log::contains(c.error)) << c.what;
        EXPECT_EQ(plist_test::read_file(path), "previous save") << c.what;
        EXPECT_EQ(plist_test::names_in(folder.path()), std::vector<std::string>{"GameStateData.plist"}) << c.what;
    }
}

// A chain of dicts `levels` deep counting the root, the innermost one empty.
PListDict chain_of_dicts(int levels) {
    PListDict root = make_plist_dict();
    // Both handles refer to the same dict; this one moves down the chain while root keeps the top.
    PListDict at = root;
    // Starts at 1 because the root is already a level: for 3 levels the loop adds two dicts.
    for (int i = 1; i < levels; ++i) {
        PListDict inner = make_plist_dict();
        (*at)["a"] = inner;
        at = inner;
    }
    return root;
}

TEST(PListWrite, NestingIsLimitedAsTheReaderLimitsIt) {
    struct Case {
        // Given as text, since that is what the setting takes.
        const char* limit;  // nullptr: the default, 512
        int levels;
        bool fits;
    } cases[] = {{nullptr, 512, true}, {nullptr, 513, false}, {"4096", 4096, true}, {"4096", 4097, false}};
    for (const Case& c : cases) {
        engine::testing::Sim sim;
        if (c.limit) engine::settings::set("plist.max_depth", c.limit);
        std::string text;
        EXPECT_EQ(PListManager::SavePlistToText(chain_of_dicts(c.levels), text), c.fits) << c.levels;
        // Beyond the limit there is no text to load, so the case ends here.
        if (!c.fits) continue;
        PListDict loaded;
        // The reader follows the same setting: what was written at exactly the limit must load
        // under it.
        EXPECT_TRUE(PListManager::ParsePListFile(text, loaded, false)) << c.levels;
        int depth = 1;
        // Steps down through "a" until the innermost dict, which has no such key. Counting starts
        // with the root, so a chain of 512 has to give 512.
        for (PListDict at = loaded; at->contains("a"); at = *at->at("a").as<PListDict>()) ++depth;
        EXPECT_EQ(depth, c.levels);
    }
}

TEST(PListWrite, UnwritableTreeLeavesTheFileAlone) {
    engine::testing::TempDir folder;
    const std::string path = plist_test::file_in(folder, "GameStateData.plist");
    plist_test::write_file(path, "previous save");

    PListDict inner = make_plist_dict();
    (*inner)["bad"] = PListValue{};
    PListDict table = make_plist_dict();
    (*table)["outer"] = inner;

    CapturedLog log;
    EXPECT_FALSE(PListManager::SavePlistToFile(path, table));
    // The failure is logged on its way out: the value, its key, the key of the dict around it,
    // then the root.
    EXPECT_EQ(plist_test::logged_lines(),
              (std::vector<std::string>{"A value that is none cannot be saved",
                                        "Failed to save value to plist node: bad",
                                        "Failed to save value to plist node: outer",
                                        "Failed to save plist data to root dict node: dict (1 entry)"}));
    // Cleared so that the next comparison sees only the lines of the call with the null table.
    engine::log::clear_captured();
    EXPECT_FALSE(PListManager::SavePlistToFile(path, nullptr));
    EXPECT_EQ(plist_test::logged_lines(),
              std::vector<std::string>{"Passed a null plist hashtable to SavePlistToFile."});
    EXPECT_EQ(plist_test::read_file(path), "previous save");
    EXPECT_EQ(plist_test::names_in(folder.path()), std::vector<std::string>{"GameStateData.plist"});
}

TEST(PListWrite, MissingNestedDictIsWrittenEmptyWithAWarning) {
    // The entry added next is a null handle, not an empty dict. It is saved like an empty one, so
    // the save succeeds and only a warning tells them apart.
    PListDict table = make_plist_dict();
    (*table)["missing"] = PListDict{};
    CapturedLog log;
    std::string text;
    ASSERT_TRUE(PListManager::SavePlistToText(table, text));
    EXPECT_EQ(plist_test::logged_lines(), std::vector<std::string>{"Attemped to save a null dict: "});
    EXPECT_NE(text.find("<key>missing</key>\n\t<dict/>"), std::string::npos);
}

}  // namespace
