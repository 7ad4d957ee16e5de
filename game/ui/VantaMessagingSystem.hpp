#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"
#include "game/ui/VANTAUIPanel.hpp"

// The registry of the message panels under its canvas, found when it starts, and the one way to show
// a message: by the panel's object name.
class VantaMessagingSystem : public engine::Behaviour {
public:
    // Set when it wakes; the first one stays across scene loads, a later one removes itself.
    static inline engine::Static<engine::Ref<VantaMessagingSystem>> Instance;

    engine::Ref<engine::GameObject> masterCanvas;
    // Panels by object name, in the order they were found.
    std::vector<std::pair<std::string, engine::Ref<VANTAUIPanel>>> VANTAUIPanelDictionary;

    // Shows the message on the named panel when the panel is idle, or when the message shown there is
    // of a priority at or above this one (a request of priority 0 replaces a shown message of a panel
    // whose priority is 0; one of 1 does not). blockTouches has no effect.
    void showPanel(const std::string& messageObjectNameKey, std::function<std::string()> replaceFunc,
                   std::optional<std::string> header, std::optional<std::string> content, int turnOffTime,
                   ShowAnimationType animType, std::function<void(bool)> actionCallBack, int priority,
                   bool blockTouches);
    // The same on the named panel, or, when it is busy, on an idle panel of its type. False when
    // there is no such panel.
    bool showPanelWithFallBack(const std::string& messageObjectNameKey, std::function<std::string()> replaceFunc,
                               std::optional<std::string> header, std::optional<std::string> content,
                               int turnOffTime, ShowAnimationType animType,
                               std::function<void(bool)> actionCallBack, int priority);
    VANTAUIPanel* checkPanelAndReturnFallBack(const std::string& key);
    VANTAUIPanel* getFreePanelOfType(int typeOfPanelToGet);
    void forceResetAllPanels() {}
    void forceHideAllPanels() {}

    // The registered panel of that name, or null.
    VANTAUIPanel* panel(const std::string& name) const;

    void awake() override;
    void start() override;
    void describe(engine::Fields& f) override;

private:
    void ShowOn(VANTAUIPanel* p, std::function<std::string()> replaceFunc, std::optional<std::string> header,
                std::optional<std::string> content, int turnOffTime, ShowAnimationType animType,
                std::function<void(bool)> actionCallBack, int priority);
};
