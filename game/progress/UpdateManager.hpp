#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/PersistentEvent.hpp"
#include "game/core/DayUpdateCheck.hpp"

// Keeps the day of the last weekly refresh in the preference store. When more than six days have
// passed in the current month it raises `redownload` (wired in the scene, to the cross-promotion
// refresh) and moves the daily counter on by one, 0 to 6.
class UpdateManager : public engine::Behaviour, public DayUpdateCheck {
public:
    engine::PersistentEvent redownload;
    int date = 0;   // today's day of the month
    int month = 0;  // today's month, 1 to 12

    void CheckForDayUpdate() override;
    void CheckMonthChange();
    void CheckForUpdate();
    void RedownloadFile();
    void UpdateDailyCounter();

    void describe(engine::Fields& f) override;
};
