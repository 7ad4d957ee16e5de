/*
 * Keeps an optional override date that today() prefers over the system clock; clear_override() and
 * the registered statics reset both empty it.
 */
#include "engine/core/Calendar.hpp"

#include <ctime>
#include <optional>

#include "engine/core/Statics.hpp"

namespace engine::calendar {
namespace {
std::optional<Date>& override_date() {
    static std::optional<Date> d;
    return d;
}
[[maybe_unused]] const bool reset_registered = [] {
    statics::on_reset([] { override_date().reset(); });
    return true;
}();
}  // namespace

Date today() {
    if (override_date()) return *override_date();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return Date{1970, 1, 1};
    // tm_year counts from 1900 and tm_mon from 0, so 124, 0 and 15 become 2024, 1 and 15.
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void set_today_for_tests(Date date) {
    override_date() = date;
}
void clear_override() {
    override_date().reset();
}

}  // namespace engine::calendar
