#pragma once

#include "engine/core/Routine.hpp"
#include "game/ui/VANTAUIMessage.hpp"

// A message panel that fills a live value into its texts ("%=" stands for it) and hides itself after
// a number of seconds.
class VANTAUIPanel : public VANTAUIMessage {
public:
    // Every frame: the value from replaceVarFunc, put into the heading and content while the panel is
    // on its way in or shown.
    void update() override;
    // autoTurnOffTime -1 keeps the panel up until OK or close; any other value hides it that many
    // seconds of game time after this request (a request before replaces the timer of the one before).
    void initMessageWithParameters(std::function<std::string()> getVarValue, int priority,
                                   std::optional<std::string> headingStr, std::optional<std::string> contentStr,
                                   int autoTurnOffTime, ShowAnimationType animType,
                                   std::function<void()> tweenInComplete, std::function<void()> tweenOutComplete,
                                   std::function<void(bool)> returnAction) override;
    void okButtonPressed() override;
    void closeButtonPressed() override;

private:
    engine::Routine HideAfter(int seconds);
    engine::RoutineHandle hideTimer_;
};
