/*
 * Shows a message whose texts are rebuilt every frame from stored templates and a value function,
 * and reports OK as true and close as false. A request stores its templates and callbacks, shows
 * the panel and may start a timer; the timer and both buttons end in hidePanel(), which drops the
 * callbacks.
 */
#include "game/ui/VANTAUIPanel.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Graphic.hpp"

ENGINE_COMPONENT(VANTAUIPanel)

namespace {

std::string replaced(std::string text, const std::string& value) {
    const std::string mark = "%=";
    // The search resumes behind the inserted value, so a value that itself contains "%=" can't
    // loop forever. "%= left" with "5" becomes "5 left".
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

void VANTAUIPanel::update() {
    std::string value = replaceVarFunc ? replaceVarFunc() : std::string();
    // Hiding clears replaceVarFunc, so the value is empty on the way out; returning here keeps the
    // last text on the panel.
    if (messageState != VANTAMessageState::animatingIn && messageState != VANTAMessageState::showing) return;
    if (headingStringCopy && headingText) {
        // Filled from the untouched copy, because the marks are gone from headingString after the
        // first pass.
        headingString = replaced(*headingStringCopy, value);
        headingText->set_text(headingString);
    }
    if (contentStringCopy && contentText) {
        contentString = replaced(*contentStringCopy, value);
        contentText->set_text(contentString);
    }
}

void VANTAUIPanel::initMessageWithParameters(std::function<std::string()> getVarValue, int,
                                             std::optional<std::string> headingStr,
                                             std::optional<std::string> contentStr, int autoTurnOffTime,
                                             ShowAnimationType animType, std::function<void()>,
                                             std::function<void()>, std::function<void(bool)> returnAction) {
    replaceVarFunc = std::move(getVarValue);
    headingStringCopy = std::move(headingStr);
    contentStringCopy = std::move(contentStr);
    callBack = std::move(returnAction);
    showPanel(animType, nullptr);
    if (autoTurnOffTime != -1) {
        stop_routine(hideTimer_);
        hideTimer_ = start_routine(HideAfter(autoTurnOffTime));
    }
}

engine::Routine VANTAUIPanel::HideAfter(int seconds) {
    co_await engine::wait_seconds(static_cast<float>(seconds));
    hidePanel(nullptr);
}

void VANTAUIPanel::okButtonPressed() {
    // The answer has to come before hidePanel(), which clears callBack.
    if (callBack) callBack(true);
    hidePanel(nullptr);
}

void VANTAUIPanel::closeButtonPressed() {
    if (callBack) callBack(false);
    hidePanel(nullptr);
}
