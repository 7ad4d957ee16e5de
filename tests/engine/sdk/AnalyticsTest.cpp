/*
 * Checks the analytics client: the dependency check that finishes after a number of frames, the
 * switch that decides whether events are kept or dropped, and the two places kept events go, a
 * list in memory and a file with one JSON object per line. The fixture turns collection off by
 * setting, so events count only once a test or the callback of start() enables it. Time moves only
 * when a test steps the Sim, which makes frame counts and time stamps exact.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Settings.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/testing/Sim.hpp"

using engine::testing::Sim;
namespace analytics = engine::analytics;
using analytics::DependencyStatus;
using Json = nlohmann::ordered_json;

namespace {

// Reads the log back, one JSON document per line. A damaged line makes the parser throw and so
// fails the test, while a file that does not exist gives an empty list.
std::vector<Json> file_lines() {
    std::vector<Json> out;
    std::ifstream in(analytics::log_file());
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
}

// What the game does when it starts: check, then switch collection on and log in.
struct AnalyticsTest : ::testing::Test {
    // Declared before the other members, so the runtime exists by the time the constructor body
    // changes a setting.
    Sim sim;
    // The client's own default is to collect; these tests watch the game switch it on.
    AnalyticsTest() { engine::settings::set("analytics.collection_on_start", "false"); }
    // Stays empty until the callback has run, which tells "not called yet" apart from any status.
    std::optional<DependencyStatus> result;
    // The callback keeps a pointer to the fixture and stores the status there. Any status but
    // Available ends it early, leaving collection off and no login logged.
    analytics::DependencyCheck start() {
        return analytics::check_and_fix_dependencies([this](DependencyStatus s) {
            result = s;
            if (s != DependencyStatus::Available) return;
            // Has to come before the login event, which would otherwise be dropped like any event
            // logged while collection is off.
            analytics::set_analytics_collection_enabled(true);
            analytics::log_event(analytics::event_login);
        });
    }
};

}  // namespace

TEST_F(AnalyticsTest, EventsBeforeTheCheckCompletesAreDroppedAndLaterOnesAreKeptAndWritten) {
    auto check = start();
    analytics::log_event("Launch");
    int frames = 0;
    // The cap of 100 ends the loop if the check never completes, so the test fails on the frame
    // count rather than hanging.
    while (!check.is_done() && frames < 100) {
        // Logged before the step, so the last of the three still precedes the callback that
        // switches collection on. With "Launch" that makes four dropped events.
        analytics::log_event("Frame", "n", frames);
        sim.step();
        ++frames;
    }
    EXPECT_EQ(frames, 3);  // the default check takes a few frames
    EXPECT_EQ(result, DependencyStatus::Available);
    EXPECT_EQ(check.status(), DependencyStatus::Available);
    EXPECT_EQ(analytics::dropped(), (std::vector<std::string>{"Launch", "Frame", "Frame", "Frame"}));

    sim.frames(2);
    analytics::log_event("InGame", "EnemyKilled", 1);
    EXPECT_EQ(analytics::names(), (std::vector<std::string>{"login", "InGame"}));
    auto lines = file_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "login");
    EXPECT_EQ(lines[0]["params"], Json::object());
    // Delivered between frames, so it carries the time of the frame before.
    EXPECT_NEAR(lines[0]["t"].get<double>(), 2.0 / 60, 1e-9);
    EXPECT_EQ(lines[1]["params"], (Json{{"EnemyKilled", 1}}));
    // Three steps for the check and two more make five frames of 1/60 second.
    EXPECT_NEAR(lines[1]["t"].get<double>(), 5.0 / 60, 1e-9);
}

TEST_F(AnalyticsTest, AFailedCheckReportsItsStatusAndCollectionStaysOff) {
    struct Case {
        const char* setting;
        DependencyStatus status;
    };
    for (Case c : {Case{"missing", DependencyStatus::UnavailableMissing},
                   Case{"update_required", DependencyStatus::UnavailableUpdateRequired},
                   Case{"disabled", DependencyStatus::UnavailableDisabled},
                   Case{"other", DependencyStatus::UnavailableOther}}) {
        SCOPED_TRACE(c.setting);
        // Clears the status left by the previous case, so that an old value cannot pass for a new
        // one.
        result.reset();
        // All four cases share one runtime, so each new check has to read the settings again.
        engine::settings::set("analytics.dependency_status", c.setting);
        engine::settings::set("analytics.dependency_check_frames", "1");
        auto check = start();
        EXPECT_FALSE(check.is_done());  // never before the frame boundary
        sim.step();
        EXPECT_TRUE(check.is_done());
        EXPECT_EQ(result, c.status);
        analytics::log_event("MainMenu");
        EXPECT_TRUE(analytics::names().empty());
        EXPECT_FALSE(analytics::analytics_collection_enabled());
    }
    EXPECT_STREQ(analytics::to_string(DependencyStatus::UnavailableUpdateRequired), "update_required");
}

// A value outside the known list does not fail the check. It is reported with the list of choices
// and replaced by the default, after which the check takes its usual three frames.
TEST_F(AnalyticsTest, AnUnknownStatusIsReportedAndTheCheckPassesAsByDefault) {
    engine::settings::set("analytics.dependency_status", "broken");
    auto check = start();
    sim.frames(3);
    EXPECT_TRUE(check.is_done());
    EXPECT_EQ(result, DependencyStatus::Available);
    EXPECT_TRUE(sim.logged("Setting analytics.dependency_status = \"broken\" does not fit (choice: one of available, "
                           "disabled, invalid, missing, permission, update_required, updating, other); using available"));
}

TEST_F(AnalyticsTest, ARoutineCanWaitForTheCheck) {
    struct Starter : engine::Behaviour {
        bool resumed = false;
        engine::Routine run() {
            // Waiting from a routine takes one frame more than a check begun between frames: still
            // suspended after three, resumed in the fourth.
            co_await analytics::check_and_fix_dependencies();
            resumed = true;
        }
        void start() override { start_routine(run()); }
    };
    auto* s = sim.add<Starter>("Analytics");
    sim.frames(3);
    EXPECT_FALSE(s->resumed);
    sim.step();
    EXPECT_TRUE(s->resumed);
}

TEST_F(AnalyticsTest, ParametersKeepTheirTypes) {
    analytics::set_analytics_collection_enabled(true);
    analytics::log_event("A", "int", 3);
    // 2 to the power of 40 does not fit in 32 bits, so a parameter narrowed to int on its way to
    // the file would show up here.
    analytics::log_event("B", "long", 1LL << 40);
    // 2.5 is exact both as float and as double, which allows the exact comparison below.
    analytics::log_event("C", "float", 2.5f);
    analytics::log_event("D", "text", "Robot");
    analytics::log_event("E", "text", std::string("Car"));
    auto lines = file_lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0]["params"]["int"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["long"].get<long long>(), 1LL << 40);
    EXPECT_TRUE(lines[2]["params"]["float"].is_number_float());
    EXPECT_EQ(lines[2]["params"]["float"].get<double>(), 2.5);
    EXPECT_EQ(lines[3]["params"]["text"], "Robot");
    // Looks at the event in memory instead of the file, so both copies are covered. A std::string
    // must end up as JSON text just as a literal does.
    EXPECT_EQ(analytics::events()[4].params, (Json{{"text", "Car"}}));
}

TEST_F(AnalyticsTest, ResetClearsMemoryAndFileAndLaterEventsStartANewFile) {
    analytics::set_analytics_collection_enabled(true);
    analytics::log_event("Old");
    analytics::reset_analytics_data();
    EXPECT_TRUE(analytics::events().empty());
    EXPECT_FALSE(std::filesystem::exists(analytics::log_file()));
    analytics::log_event("New");
    // One line only: the event from before the reset must not return when the file is created
    // again.
    ASSERT_EQ(file_lines().size(), 1u);
    EXPECT_EQ(file_lines()[0]["name"], "New");
    EXPECT_EQ(analytics::names(), std::vector<std::string>{"New"});
}

TEST_F(AnalyticsTest, AnUnwritableDataFolderLogsOnceAndKeepsEventsInMemory) {
    // The data folder's place is taken by a plain file, so nothing can be created under it.
    auto blocker = sim.data_dir() / "blocker";
    std::ofstream(blocker) << "x";
    // The new folder would have to lie beneath a plain file, so creating it must fail.
    engine::paths::set_persistent_data(blocker / "robocity");
    analytics::set_analytics_collection_enabled(true);
    analytics::log_event("One");
    analytics::log_event("Two");
    EXPECT_EQ(analytics::names(), (std::vector<std::string>{"One", "Two"}));
    int warnings = 0;
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test that leaves open what follows the path. Two failed writes must give one warning.
    for (const auto& l : sim.logs())
        if (l.text.rfind("analytics: cannot write " + analytics::log_file().string(), 0) == 0) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsTest, EchoWritesEachEventToTheLog) {
    engine::settings::set("analytics.echo", "on");
    analytics::set_analytics_collection_enabled(true);
    analytics::log_event(analytics::event_login);
    analytics::log_event("InGame", "EnemyKilled", 1);
    EXPECT_TRUE(sim.logged("[analytics] login"));
    // Parameters are echoed as compact JSON without spaces; an event without parameters shows its
    // name alone.
    EXPECT_TRUE(sim.logged("[analytics] InGame {\"EnemyKilled\":1}"));
}

TEST_F(AnalyticsTest, EachRuntimeStartsWithCollectionAtItsDefaultAndNothingInMemory) {
    analytics::set_analytics_collection_enabled(true);
    analytics::log_event("Before");
    // The new runtime does not keep the fixture's "false" setting, so the client's own default
    // applies again. Only memory is emptied; the line for "Before" remains in the file.
    sim.restart();
    EXPECT_TRUE(analytics::analytics_collection_enabled()) << "the client collects unless told not to";
    EXPECT_TRUE(analytics::events().empty());
    EXPECT_EQ(file_lines().size(), 1u);  // what was written stays written
}
