#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/ui/VANTAUIAnimator.hpp"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// A heading, a content text and OK / close buttons on an animated panel, and the caller's callback.
// A text given as none (std::nullopt) leaves the widget's text as it was.
class VANTAUIMessage : public VANTAUIAnimator {
public:
    std::function<void(bool)> callBack;
    int messageType = 0;  // panels of the same type stand in for each other
    int currentlyShowingMessagePriority = 0;
    std::function<std::string()> replaceVarFunc;
    engine::Ref<engine::ui::Text> headingText, contentText, okButtonText, closeButtonText;
    engine::Ref<engine::ui::Button> okButton, closeButton;
    std::optional<std::string> headingStringCopy, contentStringCopy;
    std::string headingString, contentString;

    void start() override;
    void hidePanel(std::function<void()> outFinishCallback) override;
    virtual void initMessageWithParameters(std::function<std::string()> getVarValue, int priority,
                                           std::optional<std::string> headingStr,
                                           std::optional<std::string> contentStr, int autoTurnOffTime,
                                           ShowAnimationType animType, std::function<void()> tweenInComplete,
                                           std::function<void()> tweenOutComplete,
                                           std::function<void(bool)> returnAction);
    virtual void okButtonPressed();
    virtual void closeButtonPressed();

    void describe(engine::Fields& f) override;
};
