#pragma once

// What the cross-promotion needs of the daily counters: the day check, which may ask for fresh images.
// The counters themselves (UpdateManager) live with the saved progress, above the services.
class DayUpdateCheck {
public:
    virtual ~DayUpdateCheck() = default;
    virtual void CheckForDayUpdate() = 0;
};
