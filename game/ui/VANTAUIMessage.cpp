/*
 * Binds an animated panel to the heading, content and button widgets found by name among its
 * children, and passes clicks on to virtual handlers. start() does the base class's set-up itself,
 * with the widget search placed before Init(). The caller's callback is stored when a message is
 * requested and dropped when the panel starts to hide; the handlers here do nothing and leave the
 * answer to a subclass.
 */
#include "game/ui/VANTAUIMessage.hpp"

#include <cctype>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

ENGINE_COMPONENT(VANTAUIMessage)

void VANTAUIMessage::describe(engine::Fields& f) {
    VANTAUIAnimator::describe(f);
    f("messageType", messageType);
    f("currentlyShowingMessagePriority", currentlyShowingMessagePriority);
    f("headingText", headingText);
    f("contentText", contentText);
    f("okButtonText", okButtonText);
    f("closeButtonText", closeButtonText);
    f("okButton", okButton);
    f("closeButton", closeButton);
    f("headingString", headingString);
    f("contentString", contentString);
}

namespace {

std::string lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void VANTAUIMessage::start() {
    // Besides setting up only once, this keeps the click listeners from being added twice.
    if (setUp) return;
    setUp = true;
    FindAnimationParts();
    for (auto* b : game_object()->get_components_in_children<engine::ui::Button>(true)) {
        std::string name = lower(b->game_object()->name());
        if (name == "ok") okButton = b;
        if (name == "close") closeButton = b;
    }
    for (auto* t : game_object()->get_components_in_children<engine::ui::Text>(true)) {
        const std::string& name = t->game_object()->name();
        if (name == "heading") headingText = t;
        if (name == "content") contentText = t;
        if (name == "ok") okButtonText = t;
        if (name == "close") closeButtonText = t;
    }
    Init();
    engine::Ref<VANTAUIMessage> me(this);
    // The listener checks its reference before use, since a click could come after the panel is
    // gone. The call is virtual, so a subclass's handler answers it.
    if (okButton) okButton->on_click.add_listener([me] {
        if (me) me->okButtonPressed();
    });
    if (closeButton) closeButton->on_click.add_listener([me] {
        if (me) me->closeButtonPressed();
    });
}

void VANTAUIMessage::hidePanel(std::function<void()> outFinishCallback) {
    VANTAUIAnimator::hidePanel(std::move(outFinishCallback));
    // Cleared as the slide out begins, so a second click on the way out finds no callback and the
    // caller isn't answered twice.
    replaceVarFunc = nullptr;
    callBack = nullptr;
}

void VANTAUIMessage::initMessageWithParameters(std::function<std::string()>, int, std::optional<std::string>,
                                               std::optional<std::string>, int, ShowAnimationType animType,
                                               std::function<void()>, std::function<void()>,
                                               std::function<void(bool)> returnAction) {
    // Of the parameters, only the callback and the animation type are used here; VANTAUIPanel's
    // override takes the texts, the value function and the timeout as well.
    callBack = std::move(returnAction);
    showPanel(animType, nullptr);
}

void VANTAUIMessage::okButtonPressed() {}

void VANTAUIMessage::closeButtonPressed() {}
