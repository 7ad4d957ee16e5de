/*
 * Checks how the navigation build settings are read from text: a test writes some "nav." keys or
 * none, calls from_settings(), compares the struct it gets field by field, then looks at the
 * captured log. The settings store and the log capture are shared by the whole program, so the
 * fixture empties the store around each test and captures only while one runs. A value that cannot
 * be used must leave the default in place and log a line with the key, the text, the accepted
 * range and the fallback.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/nav/NavMeshBuildSettings.hpp"

#include <gtest/gtest.h>

namespace engine::nav {
namespace {

// EXPECT_FLOAT_EQ allows a few units in the last place, so rounding does not matter; the two
// integers must match exactly. A field added to the struct has to be added here as well, or these
// tests will not notice it.
void expect_same(const NavMeshBuildSettings& actual, const NavMeshBuildSettings& expected) {
    EXPECT_FLOAT_EQ(actual.agent_radius, expected.agent_radius);
    EXPECT_FLOAT_EQ(actual.agent_height, expected.agent_height);
    EXPECT_FLOAT_EQ(actual.agent_climb, expected.agent_climb);
    EXPECT_FLOAT_EQ(actual.agent_slope, expected.agent_slope);
    EXPECT_FLOAT_EQ(actual.cell_size, expected.cell_size);
    EXPECT_FLOAT_EQ(actual.cell_height, expected.cell_height);
    EXPECT_EQ(actual.tile_size, expected.tile_size);
    EXPECT_EQ(actual.build_threads, expected.build_threads);
}

class NavSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings::clear();
        log::start_capture();
    }
    void TearDown() override {
        log::stop_capture();
        settings::clear();
    }
};

TEST_F(NavSettingsTest, DefaultsSuitACity) {
    const NavMeshBuildSettings s = NavMeshBuildSettings::from_settings();
    expect_same(s, {.agent_radius = 0.5f,
                    .agent_height = 2.0f,
                    .agent_climb = 0.4f,
                    .agent_slope = 45.0f,
                    .cell_size = 0.3f,
                    .cell_height = 0.2f,
                    .tile_size = 128,
                    .build_threads = 0});
    EXPECT_TRUE(s.valid());
    // An absent key is not a bad value: the default is taken without a warning.
    EXPECT_TRUE(log::captured().empty());
}

// Each value differs from its default and from the other values, so a key that is ignored, or
// stored in another field, shows up as a mismatch.
TEST_F(NavSettingsTest, SettingsOverrideTheDefaults) {
    settings::set("nav.agent_radius", "0.8");
    settings::set("nav.agent_height", "1.5");
    settings::set("nav.agent_climb", "0.25");
    settings::set("nav.agent_slope", "30");
    settings::set("nav.cell_size", "0.5");
    settings::set("nav.cell_height", "0.1");
    settings::set("nav.tile_size", "64");
    settings::set("nav.build_threads", "2");
    expect_same(NavMeshBuildSettings::from_settings(), {.agent_radius = 0.8f,
                                                        .agent_height = 1.5f,
                                                        .agent_climb = 0.25f,
                                                        .agent_slope = 30.0f,
                                                        .cell_size = 0.5f,
                                                        .cell_height = 0.1f,
                                                        .tile_size = 64,
                                                        .build_threads = 2});
    EXPECT_TRUE(log::captured().empty());
}

TEST_F(NavSettingsTest, UnusableValuesFallBackWithAWarning) {
    struct Case {
        const char* key;
        const char* value;
        const char* line;
    };
    // The ends of the ranges matter: a height of 0 is refused although a radius may be 0, and a
    // slope of exactly 90 is already out. 12.5 lies between 8 and 1024 but is no integer.
    const Case cases[] = {
        {"nav.agent_radius", "wide",
         "Setting nav.agent_radius = \"wide\" does not fit (number: 0 or more); using 0.5"},
        {"nav.agent_height", "0", "Setting nav.agent_height = \"0\" does not fit (number: above 0); using 2"},
        {"nav.agent_slope", "90", "Setting nav.agent_slope = \"90\" does not fit (number: 0 to below 90); using 45"},
        {"nav.agent_climb", "-1", "Setting nav.agent_climb = \"-1\" does not fit (number: 0 or more); using 0.4"},
        {"nav.agent_radius", "nan", "Setting nav.agent_radius = \"nan\" does not fit (number: 0 or more); using 0.5"},
        {"nav.tile_size", "12.5", "Setting nav.tile_size = \"12.5\" does not fit (integer: 8 to 1024); using 128"},
    };
    const NavMeshBuildSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Leaves one bad key and an empty log for each case, so the line found and the fallback
        // belong to that case alone.
        settings::clear();
        log::clear_captured();
        settings::set(c.key, c.value);
        const NavMeshBuildSettings s = NavMeshBuildSettings::from_settings();
        EXPECT_TRUE(log::contains(c.line));
        expect_same(s, defaults);
    }
}

}  // namespace
}  // namespace engine::nav
