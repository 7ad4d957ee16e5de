/*
 * Checks that typed settings give a stored text's value when it fits their kind and range, and
 * otherwise warn and give the default. The settings at the top are declared for these tests only,
 * beside those of the engine and the game. The tests store a text with set, read it through the
 * typed object or through find, and then look for the warning in the log. Defaults and the
 * application identity outlast a single Sim, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/App.hpp"
#include "engine/core/Settings.hpp"
#include "engine/testing/Sim.hpp"

using engine::testing::Sim;
namespace settings = engine::settings;

namespace {

const settings::Text text_setting("test.text", "hello", "a text");
const settings::Flag flag_setting("test.flag", true, "a flag");
// The default is an index into the list, so 1 means "high".
const settings::Choice choice_setting("test.choice", {"low", "high"}, 1, "a choice");
const settings::Integer int_setting("test.int", 5, -2, 10, "a whole number");
// The lower bound is open and the upper one is not: 0 is refused and 1 is accepted.
const settings::Number number_setting("test.number", 0.5, {.lo = 0, .hi = 1, .lo_open = true}, "a number");
const settings::Identifier id_setting("test.id", "org.example.one", "an identifier");

// What a read gives for a stored text, as text.
std::string read(const std::string& key) {
    // A key that matches none of these lines falls through to the identifier setting, so a new
    // kind needs its own line here.
    if (key == "test.text") return text_setting.get();
    if (key == "test.flag") return flag_setting.get() ? "true" : "false";
    // Gives the index, not the name: "low" reads back as "0".
    if (key == "test.choice") return std::to_string(choice_setting.get());
    if (key == "test.int") return std::to_string(int_setting.get());
    if (key == "test.number") return settings::format_number(number_setting.get());
    return id_setting.get();
}

TEST(Settings, EveryKindReadsWhatFitsAndFallsBackToItsDefaultWithAWarningOtherwise) {
    struct Case {
        const char* key;
        const char* value;  // nullptr: not set
        const char* expected;
        const char* warning;  // nullptr: none
    };
    // The rows sit on the edges of each rule: -2 and 10 are in range, 11 and -5 are not. An empty
    // text fits a text setting but not a number. The choice "1" is refused because a choice is set
    // by name; it falls back to "high", whose index is also 1, so only the warning tells the two
    // apart.
    const Case cases[] = {
        {"test.text", nullptr, "hello", nullptr},
        {"test.text", "", "", nullptr},
        {"test.flag", "off", "false", nullptr},
        {"test.flag", "maybe", "true",
         "Setting test.flag = \"maybe\" does not fit (flag: true or false (also yes/no, on/off, 1/0)); using true"},
        {"test.choice", "low", "0", nullptr},
        {"test.choice", "1", "1", "Setting test.choice = \"1\" does not fit (choice: one of low, high); using high"},
        {"test.int", "-2", "-2", nullptr},
        {"test.int", "10", "10", nullptr},
        {"test.int", "11", "5", "Setting test.int = \"11\" does not fit (integer: -2 to 10); using 5"},
        {"test.int", "-5", "5", "Setting test.int = \"-5\" does not fit (integer: -2 to 10); using 5"},
        {"test.int", "3.5", "5", "Setting test.int = \"3.5\" does not fit (integer: -2 to 10); using 5"},
        {"test.int", "[1]", "5", "Setting test.int = \"[1]\" does not fit (integer: -2 to 10); using 5"},
        {"test.int", "99999999999999999999", "5",
         "Setting test.int = \"99999999999999999999\" does not fit (integer: -2 to 10); using 5"},
        {"test.int", " 3", "5", "Setting test.int = \" 3\" does not fit (integer: -2 to 10); using 5"},
        {"test.number", "1", "1", nullptr},
        {"test.number", "0", "0.5", "Setting test.number = \"0\" does not fit (number: above 0, up to 1); using 0.5"},
        {"test.number", "nan", "0.5",
         "Setting test.number = \"nan\" does not fit (number: above 0, up to 1); using 0.5"},
        {"test.number", "inf", "0.5",
         "Setting test.number = \"inf\" does not fit (number: above 0, up to 1); using 0.5"},
        {"test.number", "", "0.5", "Setting test.number = \"\" does not fit (number: above 0, up to 1); using 0.5"},
        {"test.id", "../../escaped", "org.example.one",
         "Setting test.id = \"../../escaped\" does not fit (identifier: letters, digits, . _ - (starting with a "
         "letter or digit)); using org.example.one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.value ? c.value : "(unset)"));
        // A new Sim for each case starts with an empty log, which the check for no warnings
        // depends on.
        Sim sim;
        // Null leaves the key unset, which differs from storing an empty text.
        if (c.value) settings::set(c.key, c.value);
        // The read comes before the look at the log, because reading is what brings out the
        // warning.
        EXPECT_EQ(read(c.key), c.expected);
        if (c.warning) {
            EXPECT_TRUE(sim.logged(c.warning)) << (sim.logs().empty() ? "" : sim.logs().back().text);
        } else {
            EXPECT_TRUE(sim.logs().empty());
        }
    }
}

// Values that once passed silently, each read by its own layer.
TEST(Settings, TheLayersSettingsRefuseValuesOutOfKindOrRange) {
    struct Case {
        const char* key;
        const char* value;
    };
    for (Case c : {Case{"texture.max_pixels", "-5"}, Case{"plist.max_depth", "-1"}, Case{"nav.agent_radius", "nan"},
                   Case{"zip.max_entries", "[1]"}, Case{"web.timeout_seconds", "1e300"},
                   Case{"documents.max_depth", "0"}, Case{"audio.log", "sometimes"}}) {
        SCOPED_TRACE(c.key);
        Sim sim;
        const settings::Setting* s = settings::find(c.key);
        // Stops the test on an unknown key, since s is used right after.
        ASSERT_NE(s, nullptr);
        settings::set(c.key, c.value);
        // Compared with the setting's own default rather than a written number, so the test holds
        // when a default is changed.
        EXPECT_EQ(s->value_text(), s->default_text());
        // Only the start of the message is compared, because the rest describes each setting's
        // kind, range and default.
        EXPECT_TRUE(engine::log::contains_prefix("Setting " + std::string(c.key) + " = \"" + c.value + "\" does not fit ("));
    }
}

TEST(Settings, ARejectedValueWarnsOnceHoweverOftenItIsRead) {
    Sim sim;
    settings::set("test.int", "many");
    // Five reads of the same bad text must leave one warning. A different bad text is news again
    // and gets its own, as "more" shows below.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(int_setting.get(), 5);
    settings::set("test.int", "more");
    EXPECT_EQ(int_setting.get(), 5);
    EXPECT_EQ(sim.log_count("Setting test.int = \"many\" does not fit (integer: -2 to 10); using 5"), 1);
    EXPECT_EQ(sim.log_count("Setting test.int = \"more\" does not fit (integer: -2 to 10); using 5"), 1);
}

TEST(Settings, IdentifiersKeepToTheCharactersOfAPackageName) {
    struct Case {
        std::string text;
        bool valid;
    };
    // An empty text is allowed. Otherwise the first character must be a letter or digit, which
    // rules out "..", ".hidden" and "-x". Slashes, spaces and bytes beyond ASCII are refused
    // anywhere, and 255 characters is the longest that passes.
    const Case cases[] = {
        {"com.robocity.game", true}, {"a_b-c.9", true},      {"", true},      {"9lives", true},
        {"../../escaped", false},    {"..", false},          {".", false},    {".hidden", false},
        {"-x", false},               {"a/b", false},         {"a b", false},  {"a\\b", false},
        {"caf\xc3\xa9", false},      {std::string(255, 'a'), true},           {std::string(256, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(settings::Identifier::valid(c.text), c.valid);
    }
}

TEST(Settings, TheApplicationIdentifierComesFromTheProgramAndRefusesPathCharacters) {
    // The identity belongs to the whole program, so it is kept here and put back at the end for
    // the other tests.
    const engine::app::Identity saved = engine::app::identity();
    engine::app::set_identity({"org.example.robo", "robo", "1.2.3"});
    {
        Sim sim;
        EXPECT_EQ(engine::app::identifier(), "org.example.robo");
        EXPECT_EQ(engine::app::version(), "1.2.3");
        settings::set("app.identifier", "../../escaped");
        // The refused text gives way to the program's own identifier, which serves as this
        // setting's default.
        EXPECT_EQ(engine::app::identifier(), "org.example.robo");
        EXPECT_EQ(settings::find("app.identifier")->default_text(), "org.example.robo");
    }
    engine::app::set_identity(saved);
}

TEST(Settings, AProgramDefaultMustFitAndNeedsADeclaredKey) {
    Sim sim;
    // 12 is above the upper bound of 10. A refused default changes nothing, so the read below
    // still gives 5.
    EXPECT_FALSE(settings::set_default("test.int", "12"));
    EXPECT_FALSE(settings::set_default("test.nobody", "1"));
    EXPECT_EQ(int_setting.get(), 5);
    ASSERT_TRUE(settings::set_default("test.int", "7"));
    EXPECT_EQ(int_setting.get(), 7);
    EXPECT_NE(settings::table_markdown().find("| `test.int` "), std::string::npos);
    // The table shows the default now in force, not the 5 from the declaration.
    EXPECT_NE(settings::table_markdown().find("| `7` "), std::string::npos);
    settings::set("test.int", "x");
    EXPECT_EQ(int_setting.get(), 7);
    EXPECT_TRUE(sim.logged("Setting test.int = \"x\" does not fit (integer: -2 to 10); using 7"));
    // Other tests expect 5 from this setting, so the default must not stay at 7.
    ASSERT_TRUE(settings::set_default("test.int", "5"));
}

TEST(Settings, KeysThatNobodyDeclaredAreListed) {
    Sim sim;
    settings::set("test.int", "3");
    // Misspelt on purpose: the list is there to expose a typing error that would otherwise have no
    // effect.
    settings::set("tset.int", "3");
    EXPECT_EQ(settings::undeclared(), std::vector<std::string>{"tset.int"});
}

// The whole engine and game are linked into this program, so this is the program's table.
TEST(Settings, EveryKeyIsDeclaredOnceWithADefaultThatFits) {
    std::set<std::string> seen;
    for (const settings::Setting* s : settings::table()) {
        SCOPED_TRACE(s->key());
        // insert reports false when the key is already in the set, which means two declarations
        // share it.
        EXPECT_TRUE(seen.insert(s->key()).second) << "declared twice";
        EXPECT_TRUE(s->accepts(s->default_text()));
        EXPECT_FALSE(s->meaning().empty());
        // The settings are also written out as a Markdown table, where a bar inside a meaning
        // would split its cell.
        EXPECT_EQ(s->meaning().find('|'), std::string::npos);
    }
    // One key each from several layers, so an empty or partial table cannot pass the loop above
    // unnoticed.
    for (const char* key : {"web.timeout_seconds", "nav.cell_size", "app.identifier", "plist.max_depth"})
        EXPECT_TRUE(seen.count(key)) << key;
}

TEST(Settings, NumbersAreWrittenShortAndWithoutExponent) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.3f widened to double is about 0.3000000119, yet must be written as 0.3. 67108864 must keep
    // its eight digits, and 1e6 must not come out as 1e+06.
    for (Case c : {Case{0.3f, "0.3"}, Case{0.2, "0.2"}, Case{10, "10"}, Case{1e6, "1000000"}, Case{-2.5, "-2.5"},
                   Case{67108864, "67108864"}}) {
        EXPECT_EQ(settings::format_number(c.value), c.text);
    }
}

}  // namespace
