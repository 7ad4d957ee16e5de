#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

// A listener of the scene's event bus. Listeners compare equal when they are the same action (a
// copy of an action is the same action), so the one that started listening can stop.
class EventAction {
public:
    EventAction() = default;
    explicit EventAction(std::function<void()> fn) : fn_(std::make_shared<std::function<void()>>(std::move(fn))) {}
    void operator()() const {
        if (fn_ && *fn_) (*fn_)();
    }
    bool operator==(const EventAction& o) const { return fn_ == o.fn_; }
    explicit operator bool() const { return static_cast<bool>(fn_); }

private:
    std::shared_ptr<std::function<void()>> fn_;
};

// A small string-keyed event bus on an object of the scene.
class EventManager : public engine::Behaviour {
public:
    std::map<std::string, std::vector<EventAction>> eventDictionary;

    static EventManager* instance();
    static void StartListening(const std::string& eventName, const EventAction& listener);
    static void StopListening(const std::string& eventName, const EventAction& listener);
    static void TriggerEvent(const std::string& eventName);

    void Init();

private:
    static inline engine::Static<engine::Ref<EventManager>> eventManager;
};
