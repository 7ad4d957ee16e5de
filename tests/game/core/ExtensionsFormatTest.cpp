/*
 * Checks text formatting and cloning, which both work from what a type lists in describe.
 * Placeholders are looked up among those fields by name and their values turned into text with
 * number patterns, which format_real and format_integer are also tested on directly. Cloning
 * carries the same described fields into a new object. The small structs below supply the cases:
 * flat fields, nested records and lists, a field left undescribed, and a type with no describe at
 * all.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Fields.hpp"
#include "game/core/extensions/AssortedExtensions.hpp"
#include "game/core/extensions/NumberFormat.hpp"
#include "game/core/extensions/StringExtensionMethods.hpp"

using namespace VantaTechnologyLibrary::Extensions;

namespace {

struct Racer {
    float speed = 0;
    std::string name;
    int laps = 0;
    bool boosted = false;
    engine::Vec3 position{0, 0, 0};
    void describe(engine::Fields& f) {
        f("speed", speed);
        f("name", name);
        f("laps", laps);
        f("boosted", boosted);
        f("position", position);
    }
};

struct Wheel {
    float radius = 0;
    std::vector<int> studs;
    void describe(engine::Fields& f) {
        f("radius", radius);
        f("studs", studs);
    }
};

struct Car {
    std::string model;
    std::vector<Wheel> wheels;
    Wheel spare;
    engine::Color paint;
    // Left out of describe on purpose. A clone should show this 7 whatever the source holds.
    int notDescribed = 7;
    void describe(engine::Fields& f) {
        f("model", model);
        f("wheels", wheels);
        f("spare", spare);
        f("paint", paint);
    }
};

// Has no describe, so formatting finds no members in it and cloning must refuse it.
struct Opaque {
    int value = 1;
};

}  // namespace

TEST(ExtensionsFormat, NamedPlaceholdersTakeTheObjectsFields) {
    Racer r;
    r.speed = 12.0f + 1.0f / 3.0f;
    r.name = "A";
    EXPECT_EQ(StringExtensionMethods::ToString(r, "Speed {speed:0.0} of {name}"), "Speed 12.3 of A");
    r.laps = 3;
    r.boosted = true;
    r.position = {1, 2.5f, -3};
    // An unknown name leaves its placeholder untouched, pattern included. A vector prints two
    // decimals by default, and a given pattern applies to each of its components. Doubled braces
    // are no escape, and an unclosed brace stays as plain text.
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {
        {"{missing} and {name}", "{missing} and A"},
        {"{missing:0.00}", "{missing:0.00}"},
        {"{speed}", "12.333333"},
        {"lap {laps:D3}/{laps}", "lap 003/3"},
        {"{boosted}", "True"},
        {"{position}", "(1.00, 2.50, -3.00)"},
        {"{position:0.0}", "(1.0, 2.5, -3.0)"},
        {"{} {{name} }", "{} {{name} }"},  // "{{name}" names the member "{name"
        {"no placeholders", "no placeholders"},
        {"{name", "{name"},
        {"", ""},
    };
    for (auto c : cases) EXPECT_EQ(StringExtensionMethods::ToString(r, c.format), c.text) << c.format;
}

TEST(ExtensionsFormat, AnObjectWithoutFieldsKeepsEveryPlaceholder) {
    EXPECT_EQ(StringExtensionMethods::ToString(Opaque{}, "{value} {value:0}"), "{value} {value:0}");
}

TEST(ExtensionsFormat, TheFormatProviderSuppliesTheSymbols) {
    Racer r;
    r.speed = 1234.5f;
    // Only the two separators are replaced; the rest of the format keeps its defaults. The second
    // call passes no provider and gets the usual symbols back.
    NumberFormat comma;
    comma.decimal_separator = ",";
    comma.group_separator = ".";
    EXPECT_EQ(StringExtensionMethods::ToString(r, "{speed:N1}", &comma), "1.234,5");
    EXPECT_EQ(StringExtensionMethods::ToString(r, "{speed:N1}"), "1,234.5");
}

TEST(ExtensionsFormat, RealNumberPatterns) {
    const auto& inv = NumberFormat::invariant();
    // Halves round away from zero, on the decimal digits as written: 2.675 gives 2.68 although the
    // stored double lies just below it. A value that rounds to zero loses its minus sign and takes
    // the third section, so 0.001 with "0;(0);zero" gives "zero". Each trailing comma divides by
    // 1000, so "0,," turns 1234567 into 1.
    struct Case {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {12.333333333, "0.0", "12.3"},
        {0.5, "#.##", ".5"},
        {0, "#", ""},
        {0, "#.##", ""},
        {0, "0.00", "0.00"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1234.5678, "N2", "1,234.57"},
        {1234567.0, "N0", "1,234,567"},
        {2.675, "F2", "2.68"},
        {1.25, "F1", "1.3"},
        {-1.25, "F1", "-1.3"},
        {-0.001, "0.00", "0.00"},
        {-0.001, "F2", "0.00"},
        {9.995, "0.00", "10.00"},
        {3, "00.00", "03.00"},
        {0.001, "0.0000", "0.0010"},
        {0.256, "0%", "26%"},
        {1234567, "0,,", "1"},
        {1234, "0.00E+00", "1.23E+03"},
        {0.00012, "0.0e0", "1.2e-4"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);zero", "zero"},
        {0.001, "0;(0);zero", "zero"},
        {5, "'#'0", "#5"},
        {5, "\\#0", "#5"},
        {0.1234, "P1", "12.3 %"},
        {1234.5, "E2", "1.23E+003"},
        {1234.5, "F", "1234.50"},
        {1e20, "", "1E+20"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {123456.789, "G4", "1.235E+05"},
        {-2.5, "", "-2.5"},
        {1.5, "D3", "1.5"},
        {12345.6789, "#,#", "12,346"},
        {0.5, "0", "1"},
        {-0.5, "0", "-1"},
        {std::numeric_limits<double>::infinity(), "0.0", "Infinity"},
        {42, "C", "\u00a442.00"},
    };
    // The last argument says whether the value came from a float; here it is false, so the digits
    // are those of the double.
    for (auto c : cases)
        EXPECT_EQ(format_real(c.value, c.format, inv, false), c.text) << c.value << " " << c.format;
    // A float shows its own shortest digits, not the double's.
    EXPECT_EQ(format_real(12.0f + 1.0f / 3.0f, "", inv, true), "12.333333");
    EXPECT_EQ(format_real(16777216.0f, "", inv, true), "16777216");
    // Size alone does not bring in the exponent: 16777216 is larger but has eight significant
    // digits and is written out, while 1e7 has just one.
    EXPECT_EQ(format_real(1e7f, "", inv, true), "1E+07");
}

TEST(ExtensionsFormat, IntegerPatterns) {
    const auto& inv = NumberFormat::invariant();
    // The bit count sets the width of a negative number in hexadecimal: -1 gives eight digits at
    // 32 bits and sixteen at 64. LLONG_MIN is here because its positive counterpart does not fit
    // in a long long, so simply negating it would overflow.
    struct Case {
        long long value;
        const char* format;
        int bits;
        const char* text;
    } cases[] = {
        {7, "D3", 32, "007"},
        {-7, "D3", 32, "-007"},
        {1234567, "N0", 32, "1,234,567"},
        {255, "X", 32, "FF"},
        {255, "x4", 32, "00ff"},
        {-1, "X", 32, "FFFFFFFF"},
        {-1, "x", 64, "ffffffffffffffff"},
        {42, "", 32, "42"},
        {-42, "0.0", 32, "-42.0"},
        {LLONG_MIN, "", 64, "-9223372036854775808"},
        {1000000, "G", 32, "1000000"},
        {12345, "G3", 32, "1.23E+04"},
        {0, "#", 32, ""},
        {5, "0,000", 32, "0,005"},
    };
    for (auto c : cases)
        EXPECT_EQ(format_integer(c.value, c.format, inv, c.bits), c.text) << c.value << " " << c.format;
}

TEST(ExtensionsFormat, TruncateCountsCharactersAndLeavesShortTextsAlone) {
    // The limit counts characters, not bytes: the accented letter takes two bytes in UTF-8, so a
    // limit of 2 keeps three bytes and does not cut the letter in half. Zero and negative limits
    // both give an empty text.
    struct Case {
        const char* in;
        int max;
        const char* out;
    } cases[] = {
        {"", 0, ""},
        {"", -3, ""},
        {"", 5, ""},
        {"hello", 3, "hel"},
        {"hi", 5, "hi"},
        {"hi", 2, "hi"},
        {"h\u00e9llo", 2, "h\u00e9"},
        {"abc", 0, ""},
        {"abc", -1, ""},
    };
    for (auto c : cases)
        EXPECT_EQ(StringExtensionMethods::Truncate(c.in, c.max), c.out) << c.in << " " << c.max;
}

TEST(ExtensionsClone, CopiesEveryDescribedFieldDeeply) {
    Car car;
    car.model = "Sprinter";
    car.wheels = {Wheel{0.4f, {1, 2}}, Wheel{0.5f, {3}}};
    car.spare = Wheel{0.3f, {9, 9, 9}};
    car.paint = {1, 0, 0, 0.5f};
    car.notDescribed = 99;
    auto copy = AssortedExtensions::CloneObject(&car);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->model, "Sprinter");
    ASSERT_EQ(copy->wheels.size(), 2u);
    EXPECT_FLOAT_EQ(copy->wheels[1].radius, 0.5f);
    EXPECT_EQ(copy->wheels[0].studs, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy->spare.studs, (std::vector<int>{9, 9, 9}));
    EXPECT_EQ(copy->paint, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(copy->notDescribed, 7) << "only what the type describes is carried over";

    // Changing the copy and then reading the source shows that the nested lists and records are
    // not shared.
    copy->wheels[0].studs.push_back(5);
    copy->spare.radius = 1;
    EXPECT_EQ(car.wheels[0].studs, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(car.spare.radius, 0.3f);
}

TEST(ExtensionsClone, AMissingSourceGivesNothing) {
    // The pointer is typed so that the template can deduce Car from a null.
    const Car* none = nullptr;
    EXPECT_EQ(AssortedExtensions::CloneObject(none), nullptr);
}

TEST(ExtensionsClone, ATypeWithoutReflectionIsAnArgumentErrorNamingTheSource) {
    Opaque o;
    // Caught by hand, because the message and the parameter name both have to be read from the
    // exception.
    try {
        AssortedExtensions::CloneObject(&o);
        FAIL() << "no error";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "The type must be serializable.");
        EXPECT_EQ(e.param_name(), "source");
    }
    // The type is judged before the pointer: a null Opaque still throws, while a null Car above
    // quietly gives null.
    const Opaque* none = nullptr;
    EXPECT_THROW(AssortedExtensions::CloneObject(none), std::invalid_argument);
}
