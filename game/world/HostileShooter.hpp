#pragma once

// What a pedestrian turned hostile hands itself over to: the gunman's behaviour on the same object
// implements it (switching itself and its gun on or off), so the pedestrian need not know it.
class HostileShooter {
public:
    virtual ~HostileShooter() = default;
    virtual void SetHostile(bool on) = 0;
};
