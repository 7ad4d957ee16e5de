/*
 * Feeds plist documents to ParsePListFile as text and checks the resulting table together with the
 * log. Two parameterized suites cover rejected documents, with their exact messages, and keys that
 * occur twice, with the merge rule for their values. The remaining tests take on element kinds,
 * entities, merging a second document into a filled table, the nesting limit and the date forms.
 * Values come out of the table through as<T>(), which yields a pointer, hence the dereferencing
 * throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "game/progress/PListManager.hpp"
#include "tests/game/progress/PListTestSupport.hpp"

using plist_test::CapturedLog;
using plist_test::document;

namespace {

struct Rejected {
    // Also becomes the test's name through CaseName, so two descriptions must still differ once
    // punctuation and spaces have turned into underscores.
    const char* what;
    std::string text;
    std::vector<std::string>
        log;  // every line, in order; "@<tag>" stands for "element at byte " + its offset
};

// GoogleTest finds this by argument type and prints the short description instead of dumping the
// whole parameter.
void PrintTo(const Rejected& r, std::ostream* os) {
    *os << r.what;
}

// Replaces each "@<tag>" with the description of the first such element of the document.
std::string located(std::string line, const std::string& text) {
    // The replacement text holds no "@<", so searching again from the start comes to an end once
    // the last marker is gone.
    for (auto at = line.find("@<"); at != std::string::npos; at = line.find("@<")) {
        const auto end = line.find('>', at);
        // Keeps both angle brackets: in "@<float>" the marker is at 0 and '>' at 7, so the seven
        // characters from 1 on give "<float>".
        const std::string tag = line.substr(at + 1, end - at);
        line.replace(at, end - at + 1, "element at byte " + std::to_string(text.find(tag)));
    }
    return line;
}

class RejectedDocument : public ::testing::TestWithParam<Rejected> {};

TEST_P(RejectedDocument, FailsWithItsMessageAndLoadsOnlyWhatCameBefore) {
    CapturedLog log;
    PListDict table;
    // The final false makes the first argument the document itself instead of a path.
    EXPECT_FALSE(PListManager::ParsePListFile(GetParam().text, table, false));
    std::vector<std::string> expected;
    // Offsets are computed from the same text that was parsed, so the cases stay right if the
    // header added by document() changes length.
    for (const auto& line : GetParam().log) expected.push_back(located(line, GetParam().text));
    // Comparing whole lists also catches extra, missing or reordered lines.
    EXPECT_EQ(plist_test::logged_lines(), expected);
    // The only rejected documents that get as far as the root dict start with the entry "before".
    if (table) {
        // Entries go into the table as they are read: the one ahead of the fault is there, the
        // faulty one is not.
        ASSERT_EQ(table->size(), 1u);
        EXPECT_EQ(*table->at("before").as<std::string>(), "kept");
    }
}

// Put in front of a faulty entry to show that a failed parse keeps what it had already loaded.
const std::string kBefore = "<key>before</key><string>kept</string>\n";

// Messages run from the inside out: first the element that could not be read, then the key it
// belonged to. With the bad real in an array, the second line names the array, not the real.
// 2147483648 is one more than an int32 can hold. Byte 29 in the last case is the name in the
// closing tag: 21 bytes of opening plist tag, 6 of <dict> and 2 of "</".
INSTANTIATE_TEST_SUITE_P(
    PList, RejectedDocument,
    ::testing::Values(
        Rejected{"version 1.1",
                 R"(<?xml version="1.0"?><plist version="1.1"><dict><key>a</key><string>b</string></dict>)"
                 "</plist>",
                 {"This is an unsupported plist version: 1.1. Required version:a 1.0"}},
        Rejected{"no version",
                 R"(<plist><dict/></plist>)",
                 {"This is an unsupported plist version: . Required version:a 1.0"}},
        Rejected{"root is not plist",
                 R"(<dict><key>a</key><string>b</string></dict>)",
                 {"plist file missing <plist> nodes."}},
        Rejected{"first child is not dict",
                 R"(<plist version="1.0"><array/><dict/></plist>)",
                 {"Missing root dict from plist file: "}},
        Rejected{"float is no element of the format",
                 document(kBefore + "<key>speed</key><float>2.5</float>"),
                 {"Attempted to load a value from a non value type node: @<float>, float",
                  "Did not load plist value correctly for key in node: speed, @<float>"}},
        Rejected{"value where a key belongs",
                 document(kBefore + "<string>x</string><string>y</string>"),
                 {"The plist being loaded may be corrupt."}},
        Rejected{"empty key",
                 document(kBefore + "<key></key><string>y</string>"),
                 {"Attempted to AddKeyValueToDict() with null objects.",
                  "Failed to add key value to dict when loading plist from dict"}},
        Rejected{"integer beyond 32 bits",
                 document(kBefore + "<key>big</key><integer>2147483648</integer>"),
                 {"Could not read a 32-bit integer from @<integer>: \"2147483648\"",
                  "Did not load plist value correctly for key in node: big, @<integer>"}},
        Rejected{"bad item inside an array",
                 document(kBefore + "<key>list</key><array><integer>1</integer><real>1,5</real></array>"),
                 {"Could not read a 32-bit real from @<real>: \"1,5\"",
                  "Did not load plist value correctly for key in node: list, @<array>"}},
        Rejected{"not well-formed",
                 "<plist version=\"1.0\"><dict></plist>",
                 {"The plist is not well-formed XML: Start-end tags mismatch at byte 29"}}),
    plist_test::CaseName());

TEST(PListRead, ReadsEveryElementKind) {
    // Strings keep their surrounding blanks while numbers are read without them, so the padding in
    // name, blank and money is deliberate.
    const std::string text = document(R"(
    <key>name</key><string> Tom &amp; &lt;Jerry&gt; </string>
    <key>blank</key><string>   </string>
    <key>empty</key><string/>
    <key>cdata</key><string><![CDATA[a<b]]></string>
    <key>mixed</key><string>x<![CDATA[<y>]]>z</string>
    <key>money</key><integer> -2147483648 </integer>
    <key>plus</key><integer>+7</integer>
    <key>ratio</key><real>0.1</real>
    <key>exp</key><real>-1.5e3</real>
    <key>when</key><date>2024-01-31T14:30:00+02:30</date>
    <key>blob</key><data>
        AAEC
    </data>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>nested</key><dict><key>inner</key><array><integer>1</integer><dict/><array/></array></dict>
    )");
    PListDict table;
    ASSERT_TRUE(PListManager::ParsePListFile(text, table, false));

    EXPECT_EQ(*table->at("name").as<std::string>(), " Tom & <Jerry> ");
    EXPECT_EQ(*table->at("blank").as<std::string>(), "   ");
    EXPECT_EQ(*table->at("empty").as<std::string>(), "");
    EXPECT_EQ(*table->at("cdata").as<std::string>(), "a<b");
    // Plain text and CDATA sections within one element are joined in order into a single string.
    EXPECT_EQ(*table->at("mixed").as<std::string>(), "x<y>z");
    EXPECT_EQ(*table->at("money").as<std::int32_t>(), INT32_MIN);
    EXPECT_EQ(*table->at("plus").as<std::int32_t>(), 7);
    // Exact comparison works because the text must give the same nearest float as the literal.
    EXPECT_EQ(*table->at("ratio").as<float>(), 0.1f);
    EXPECT_EQ(*table->at("exp").as<float>(), -1500.0f);
    // 14:30 at an offset of +02:30 is 12:00 in universal time, the form in which dates are
    // printed.
    EXPECT_EQ(table->at("when").text_form(), "2024-01-31T12:00:00.0000000Z");
    // The content of a data element is kept as its raw text, line breaks and indentation included;
    // it is not decoded from base64.
    EXPECT_EQ(*table->at("blob").as<std::string>(), "\n        AAEC\n    ");
    EXPECT_EQ(*table->at("yes").as<bool>(), true);
    EXPECT_EQ(*table->at("no").as<bool>(), false);
    const PListDict& nested = *table->at("nested").as<PListDict>();
    const PListList& inner = *nested->at("inner").as<PListList>();
    ASSERT_EQ(inner->size(), 3u);
    EXPECT_EQ(*(*inner)[0].as<std::int32_t>(), 1);
    EXPECT_TRUE((*(*inner)[1].as<PListDict>())->empty());
    EXPECT_TRUE((*(*inner)[2].as<PListList>())->empty());
}

// A last key with nothing after it is dropped without failing the parse or logging a line.
TEST(PListRead, TrailingKeyWithoutValueIsIgnored) {
    PListDict table;
    CapturedLog log;
    ASSERT_TRUE(
        PListManager::ParsePListFile(document("<key>a</key><integer>1</integer><key>b</key>"), table, false));
    EXPECT_EQ(table->size(), 1u);
    EXPECT_EQ(*table->at("a").as<std::int32_t>(), 1);
    EXPECT_TRUE(engine::log::captured().empty());
}

TEST(PListRead, DoctypeIsIgnoredAndEntitiesAreNeverExpanded) {
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "http://127.0.0.1:1/never-fetched.dtd" [
  <!ENTITY secret SYSTEM "file:///etc/hostname">
  <!ENTITY word "expanded">
]>
<plist version="1.0"><dict><key>a</key><string>&secret;&word;</string></dict></plist>)";
    PListDict table;
    ASSERT_TRUE(PListManager::ParsePListFile(text, table, false));
    // Both references, the external and the internal one, stay in the string as written; the
    // declarations above have no effect on it.
    EXPECT_EQ(*table->at("a").as<std::string>(), "&secret;&word;");
}

// A document whose root dict names one key twice, with the value and the log lines that the merge
// must leave.
struct Repeat {
    const char* what;
    std::string entries;
    std::string key;
    std::string expected;  // text form, or for containers the joined items
    std::vector<std::string> log;
};

// Flattens a value into one comparable line. List items and dict entries each end in ";", and a
// dict inside a dict is put in braces by recursion, as in "d={x=true;y=false;};". Anything else
// uses its own text form, including a list found inside a dict.
std::string joined(const PListValue& value) {
    std::string text;
    if (const auto* list = value.as<PListList>()) {
        for (const auto& item : **list) text += item.text_form() + ";";
        return text;
    }
    if (const auto* dict = value.as<PListDict>()) {
        std::vector<std::string> parts;
        for (const auto& [k, v] : **dict)
            parts.push_back(k + "=" + (v.as<PListDict>() ? "{" + joined(v) + "}" : v.text_form()));
        // Sorted so that the expected text does not depend on the order in which the dict yields
        // its entries.
        std::sort(parts.begin(), parts.end());
        for (const auto& p : parts) text += p + ";";
        return text;
    }
    return value.text_form();
}

void PrintTo(const Repeat& r, std::ostream* os) {
    *os << r.what;
}

class RepeatedKey : public ::testing::TestWithParam<Repeat> {};

TEST_P(RepeatedKey, FollowsTheMergeRule) {
    CapturedLog log;
    PListDict table;
    ASSERT_TRUE(PListManager::ParsePListFile(document(GetParam().entries), table, false));
    // The second occurrence must not add an entry of its own, whichever way the values are
    // combined.
    EXPECT_EQ(table->size(), 1u);
    EXPECT_EQ(joined(table->at(GetParam().key)), GetParam().expected);
    EXPECT_EQ(plist_test::logged_lines(), GetParam().log);
}

// In the dict case a goes from 1 to 3, b is added, and the two d dicts are merged in turn, so x
// and y both survive. Only a change of kind is logged; the warning gives the new value, the old
// value and then the key.
INSTANTIATE_TEST_SUITE_P(
    PList, RepeatedKey,
    ::testing::Values(
        Repeat{"same kind replaces",
               "<key>k</key><integer>1</integer><key>k</key><integer>2</integer>",
               "k",
               "2",
               {}},
        Repeat{"arrays concatenate",
               "<key>k</key><array><integer>1</integer></array><key>k</key><array><integer>2</integer>"
               "<string>x</string></array>",
               "k",
               "1;2;x;",
               {}},
        Repeat{"dicts merge key by key",
               "<key>k</key><dict><key>a</key><integer>1</integer><key>d</key><dict><key>x</key><true/></"
               "dict></dict>"
               "<key>k</key><dict><key>b</key><integer>2</integer><key>a</key><integer>3</integer>"
               "<key>d</key><dict><key>y</key><false/></dict></dict>",
               "k",
               "a=3;b=2;d={x=true;y=false;};",
               {}},
        Repeat{"other kind replaces with a warning",
               "<key>speed</key><integer>5</integer><key>speed</key><string>fast</string>",
               "speed",
               "fast",
               {"Value type mismatch for overlapping key (will replace old value with new one): fast, 5, "
                "speed"}}),
    plist_test::CaseName());

TEST(PListRead, SecondDocumentMergesIntoTheSameTableAndKeepsHandlesValid) {
    PListDict table;
    ASSERT_TRUE(PListManager::ParsePListFile(
        document("<key>isBought</key><dict><key>car_1</key><string>car_1</string></dict>"), table, false));
    // Copies the handle, not the dict behind it, so it still refers to the dict in the table when
    // the second document arrives.
    const PListDict bought = *table->at("isBought").as<PListDict>();  // a model's handle into the tree

    ASSERT_TRUE(PListManager::ParsePListFile(
        document("<key>isBought</key><dict><key>car_2</key><string>car_2</string></dict>"
                 "<key>money</key><integer>10</integer>"),
        table, false));
    // Equal handles mean the same dict: the merge filled it in place instead of putting a new one
    // under the key. The size of 2, seen through the old handle, confirms it.
    EXPECT_EQ(*table->at("isBought").as<PListDict>(), bought);
    EXPECT_EQ(bought->size(), 2u);
    EXPECT_EQ(*table->at("money").as<std::int32_t>(), 10);
}

TEST(PListRead, EndlessNestingFailsInsteadOfExhaustingTheStack) {
    std::string deep;
    // 100000 levels, far beyond the limit of 512, and properly closed, so that depth is the only
    // thing wrong with the document.
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    for (int i = 0; i < 100000; ++i) deep += "</array>";
    CapturedLog log;
    PListDict table;
    EXPECT_FALSE(PListManager::ParsePListFile(document("<key>deep</key>" + deep), table, false));
    // Only the start of the message is compared, which leaves the byte offset open.
    EXPECT_TRUE(engine::log::contains_prefix("The plist nests deeper than 512 levels at element at byte "));
}

TEST(PListRead, DatesAcceptTheUsualIsoForms) {
    struct Case {
        const char* text;
        const char* universal;
    };
    // A date alone means midnight, and a missing zone means universal time. 00:30 at -01:00
    // becomes 01:30, and the eighth fraction digit is cut off, not rounded. Midnight at +0100
    // falls in the previous year. The last case lies one 100 ns tick before the Unix epoch, so its
    // count is negative and must still split into the right day and time.
    for (const Case& c : {Case{"2024-01-31", "2024-01-31T00:00:00.0000000Z"},
                          Case{"2024-01-31T12:00:00Z", "2024-01-31T12:00:00.0000000Z"},
                          Case{"2024-01-31T12:00", "2024-01-31T12:00:00.0000000Z"},
                          Case{"2024-03-01T00:30:00.12345678-01:00", "2024-03-01T01:30:00.1234567Z"},
                          Case{"2024-01-01T00:00:00+0100", "2023-12-31T23:00:00.0000000Z"},
                          Case{"1969-12-31T23:59:59.9999999Z", "1969-12-31T23:59:59.9999999Z"}}) {
        const auto date = parse_plist_date(c.text);
        // Stops the test before an empty result is dereferenced on the next line.
        ASSERT_TRUE(date) << c.text;
        EXPECT_EQ(format_plist_date(*date), c.universal) << c.text;
    }
    for (const char* bad : {"", "2024-02-30", "2024-1-31", "2024-01-31T25:00:00Z", "2024-01-31T12:00:00Q",
                            "31.01.2024", "0000-01-01",
                            // years 1 to 9999 in the text's own zone, but not in universal time, where the
                            // writer could not put them back
                            "0001-01-01T00:30:00+01:00", "9999-12-31T23:30:00-01:00"})
        EXPECT_FALSE(parse_plist_date(bad)) << bad;
    // The mirrored offsets move the time into the valid range: 00:30 at -01:00 is 01:30 on the
    // same day, and 23:30 at +01:00 is 22:30.
    for (const char* edge : {"0001-01-01T00:30:00-01:00", "9999-12-31T23:30:00+01:00"}) {
        const auto date = parse_plist_date(edge);
        ASSERT_TRUE(date) << edge;
        EXPECT_TRUE(format_plist_date(*date)) << edge;
    }
}

}  // namespace
