/*
 * Checks how UpdateManager compares today's day of the month with the day kept in the preferences
 * and fires redownload once seven days have gone by. Each DayCase row seeds the two preferences,
 * fixes the calendar, runs CheckForDayUpdate once and compares the events fired and the values
 * stored. A separate test wires redownload to a named message and restarts without quitting, which
 * shows that the new counter was flushed.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "engine/core/Calendar.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/progress/UpdateManager.hpp"

using engine::calendar::Date;
using engine::testing::Sim;
namespace prefs = engine::prefs;

namespace {

struct DayCase {
    const char* what;
    std::optional<int> storedDay;  // "weeklyUpdate"; none: no check has run yet
    // Not used when storedDay is empty, because both preferences are then left unset.
    int storedCounter;
    Date today;
    bool refresh;
    int counter;  // "DailyCounter" afterwards
    int day;      // "weeklyUpdate" afterwards
};

class DayCheck : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayCheck, StoresTheDayAndRefreshesAfterAWeek) {
    const DayCase& c = GetParam();
    Sim sim;
    if (c.storedDay) {
        prefs::set_int(PrefKeys::weeklyUpdate, *c.storedDay);
        prefs::set_int(PrefKeys::DailyCounter, c.storedCounter);
    }
    // The date is fixed before the manager exists, so no part of its work can see the real
    // calendar.
    engine::calendar::set_today_for_tests(c.today);
    auto* manager = sim.add<UpdateManager>("CP Plugin");
    int fired = 0;
    manager->redownload.add_listener([&] { ++fired; });

    manager->CheckForDayUpdate();

    EXPECT_EQ(manager->date, c.today.day);
    EXPECT_EQ(manager->month, c.today.month);
    EXPECT_EQ(fired, c.refresh ? 1 : 0);
    // The fallback of -1 tells a key that was not written from a stored 0, which is a valid result
    // for both values.
    EXPECT_EQ(prefs::get_int(PrefKeys::DailyCounter, -1), c.counter);
    EXPECT_EQ(prefs::get_int(PrefKeys::weeklyUpdate, -1), c.day);
}

// A refresh needs today minus the stored day to be at least 7: 17 - 10 = 7 fires, 16 - 10 = 6 does
// not, and 3 - 20 is negative and changes nothing. A stored day that is the last of today's month
// counts as 0, so 31 in March fires on the 7th, while on the 3rd 0 is stored. The counter runs
// from 0 to 6 and then wraps to 0.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DayCheck,
    ::testing::Values(DayCase{"first check on the 10th", std::nullopt, 0, {2024, 5, 10}, false, 0, 10},
                      DayCase{"seven days on", 10, 2, {2024, 5, 17}, true, 3, 17},
                      DayCase{"six days on", 10, 2, {2024, 5, 16}, false, 2, 10},
                      DayCase{"same day", 17, 2, {2024, 5, 17}, false, 2, 17},
                      DayCase{"counter wraps from 6", 1, 6, {2024, 5, 20}, true, 0, 20},
                      DayCase{"earlier in the month", 20, 4, {2024, 5, 3}, false, 4, 20},
                      DayCase{"31 in March, on the 7th", 31, 1, {2024, 3, 7}, true, 2, 7},
                      DayCase{"31 in March, on the 3rd", 31, 1, {2024, 3, 3}, false, 1, 0},
                      DayCase{"30 in April", 30, 1, {2024, 4, 9}, true, 2, 9},
                      DayCase{"30 in a 31-day month", 30, 1, {2024, 5, 9}, false, 1, 30},
                      DayCase{"28 in February", 28, 5, {2023, 2, 8}, true, 6, 8},
                      DayCase{"29 in February", 29, 5, {2024, 2, 3}, false, 5, 0},
                      DayCase{"31 on 3 February", 31, 5, {2024, 2, 3}, false, 5, 31}),
    [](const ::testing::TestParamInfo<DayCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "six days on"
        // becomes "sixdayson". Two rows must not shorten to the same name.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST(DayCheck, ARefreshIsOnDiskAndRunsTheWiredRedownload) {
    Sim sim;
    prefs::set_int(PrefKeys::DailyCounter, 3);
    // From day 2 to day 12 is ten days, so a refresh is due and the counter goes from 3 to 4.
    prefs::set_int(PrefKeys::weeklyUpdate, 2);
    engine::calendar::set_today_for_tests({2024, 6, 12});
    auto* manager = sim.add<UpdateManager>("CP Plugin");
    struct Counter : engine::Behaviour {
        int calls = 0;
        // Publishes the call under a name, which is how add_persistent reaches it below.
        void describe(engine::Fields& f) override {
            f.message("DeleteAndRedownload", [this] { ++calls; });
        }
    };
    auto* target = sim.add<Counter>("Target");
    manager->redownload.add_persistent(target->game_object(), "DeleteAndRedownload");

    manager->CheckForDayUpdate();
    EXPECT_EQ(target->calls, 1);

    sim.restart();  // without quitting: only what was flushed survives
    EXPECT_EQ(prefs::get_int(PrefKeys::DailyCounter), 4);
}

}  // namespace
