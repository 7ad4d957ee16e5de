#include "game/progress/UpdateManager.hpp"

#include "engine/core/Calendar.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/PrefKeys.hpp"

ENGINE_COMPONENT(UpdateManager)

namespace prefs = engine::prefs;

void UpdateManager::describe(engine::Fields& f) {
    f("redownload", redownload);
    f("date", date);
    f("month", month);
    f.message("CheckForDayUpdate", [this] { CheckForDayUpdate(); });
}

void UpdateManager::CheckForDayUpdate() {
    engine::calendar::Date today = engine::calendar::today();
    date = today.day;
    month = today.month;
    if (!prefs::has_key(PrefKeys::DailyCounter)) {
        // First check: today becomes the day of the last refresh, without a refresh.
        prefs::set_int(PrefKeys::DailyCounter, 0);
        prefs::set_int(PrefKeys::weeklyUpdate, date);
        return;
    }
    CheckMonthChange();
    CheckForUpdate();
}

void UpdateManager::CheckMonthChange() {
    // The stored day is only compared within a month: a refresh stored on the month's last day
    // starts the next month from 0, so the next refresh comes once a week of the new month is over.
    int stored = prefs::get_int(PrefKeys::weeklyUpdate);
    bool last_day = false;
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            last_day = stored == 31;
            break;
        case 4:
        case 6:
        case 9:
        case 11:
            last_day = stored == 30;
            break;
        case 2:
            last_day = stored == 28 || stored == 29;
            break;
        default:
            break;
    }
    if (last_day) prefs::set_int(PrefKeys::weeklyUpdate, 0);
}

void UpdateManager::CheckForUpdate() {
    int stored = prefs::get_int(PrefKeys::weeklyUpdate);
    if (date == stored) return;
    if (date - stored > 6) {
        RedownloadFile();
        prefs::set_int(PrefKeys::weeklyUpdate, date);
    }
}

void UpdateManager::RedownloadFile() {
    redownload.invoke();
    UpdateDailyCounter();
}

void UpdateManager::UpdateDailyCounter() {
    prefs::set_int(PrefKeys::DailyCounter, (prefs::get_int(PrefKeys::DailyCounter) + 1) % 7);
    prefs::save();
}
