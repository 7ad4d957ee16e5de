/*
 * Keeps a list of panels by name, filled in start, and routes each message request to one of them.
 * A request looks its panel up by name, may swap a busy one for an idle panel of the same type,
 * and then goes through ShowOn, which decides by priority whether a message already on show gives
 * way. Requests made before start find an empty list and show nothing.
 */
#include "game/ui/VantaMessagingSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "game/core/SceneInstance.hpp"

ENGINE_COMPONENT(VantaMessagingSystem)

void VantaMessagingSystem::describe(engine::Fields& f) {
    f("masterCanvas", masterCanvas);
}

// The start scene's messaging system serves every scene after it.
void VantaMessagingSystem::awake() {
    scene_instance::first_wins_unique_persistent(Instance.get(), this);
}

void VantaMessagingSystem::start() {
    masterCanvas = game_object();
    for (auto* p : game_object()->get_components_in_children<VANTAUIPanel>(true)) {
        const std::string& name = p->game_object()->name();
        if (panel(name)) {
            // Callers name panels; a second panel of a name could never be told apart from the first.
            engine::log::warning("Message panel \"" + name + "\" is there twice; the first one is used");
            continue;
        }
        VANTAUIPanelDictionary.emplace_back(name, p);
    }
}

VANTAUIPanel* VantaMessagingSystem::panel(const std::string& name) const {
    for (const auto& [key, p] : VANTAUIPanelDictionary)
        if (key == name) return p.get();
    return nullptr;
}

void VantaMessagingSystem::ShowOn(VANTAUIPanel* p, std::function<std::string()> replaceFunc,
                                  std::optional<std::string> header, std::optional<std::string> content,
                                  int turnOffTime, ShowAnimationType animType,
                                  std::function<void(bool)> actionCallBack, int priority) {
    // Lower numbers win on a busy panel: with 2 on show, a request of 1 or 2 replaces it and one
    // of 3 is dropped. A dropped request leaves no trace, and its actionCallBack is discarded
    // without being called.
    if (p->messageState != VANTAMessageState::idle && p->currentlyShowingMessagePriority < priority) return;
    p->initMessageWithParameters(std::move(replaceFunc), priority, std::move(header), std::move(content),
                                 turnOffTime, animType, nullptr, nullptr, std::move(actionCallBack));
}

void VantaMessagingSystem::showPanel(const std::string& messageObjectNameKey,
                                     std::function<std::string()> replaceFunc, std::optional<std::string> header,
                                     std::optional<std::string> content, int turnOffTime,
                                     ShowAnimationType animType, std::function<void(bool)> actionCallBack,
                                     int priority, bool) {
    // An unknown name is ignored without a log line; a caller that needs to know uses
    // showPanelWithFallBack.
    if (VANTAUIPanel* p = panel(messageObjectNameKey))
        ShowOn(p, std::move(replaceFunc), std::move(header), std::move(content), turnOffTime, animType,
               std::move(actionCallBack), priority);
}

bool VantaMessagingSystem::showPanelWithFallBack(const std::string& messageObjectNameKey,
                                                 std::function<std::string()> replaceFunc,
                                                 std::optional<std::string> header,
                                                 std::optional<std::string> content, int turnOffTime,
                                                 ShowAnimationType animType,
                                                 std::function<void(bool)> actionCallBack, int priority) {
    VANTAUIPanel* p = checkPanelAndReturnFallBack(messageObjectNameKey);
    // Null covers two cases: no panel has this name, or the named one is busy and no panel of its
    // type is idle.
    if (!p) return false;
    ShowOn(p, std::move(replaceFunc), std::move(header), std::move(content), turnOffTime, animType,
           std::move(actionCallBack), priority);
    // The lookup returns idle panels only, so the priority test in ShowOn passes here. A message
    // on show is therefore not interrupted through this path, however urgent the new one is.
    return true;
}

VANTAUIPanel* VantaMessagingSystem::checkPanelAndReturnFallBack(const std::string& key) {
    VANTAUIPanel* p = panel(key);
    if (!p) return nullptr;
    if (p->messageState == VANTAMessageState::idle) return p;
    // The named panel is busy at this point, so the search for an idle one cannot return it again.
    return getFreePanelOfType(p->messageType);
}

VANTAUIPanel* VantaMessagingSystem::getFreePanelOfType(int typeOfPanelToGet) {
    // The first idle match in registration order is taken, so earlier panels are preferred.
    // Entries whose reference is empty are skipped.
    for (const auto& [key, p] : VANTAUIPanelDictionary)
        if (p && p->messageType == typeOfPanelToGet && p->messageState == VANTAMessageState::idle) return p.get();
    return nullptr;
}
