#pragma once

// The calendar date, for the features that count days (the daily counters). Only the date is read
// from the system clock, never the time of day; the frame clock stays the one source of game time.
namespace engine::calendar {

struct Date {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    bool operator==(const Date&) const = default;
};

// Today's local date, or the date a test has set.
Date today();
// Makes today() answer with this date until clear_override() or the next runtime.
void set_today_for_tests(Date date);
void clear_override();

}  // namespace engine::calendar
