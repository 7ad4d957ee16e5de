#pragma once

#include <string>

// What the character carousel needs of the main menu's selection screens (MainUIHandler): leaving
// the screen either way, the no-video notice, and keeping the confirmed car or robot.
class SelectionScreens {
public:
    virtual ~SelectionScreens() = default;
    virtual void cspNextButtonPressed(int index, const std::string& objectName) = 0;
    virtual void cspBackButtonPressed() = 0;
    // Brings up the notice that no rewarded video is ready (rewardeVideoPanel).
    virtual void showRewardedVideoNotice() = 0;
    virtual void carSelected(const std::string& carKey) = 0;
    virtual void robotSelected(const std::string& robotKey) = 0;
};
