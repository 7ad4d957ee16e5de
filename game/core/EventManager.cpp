/*
 * Keeps lists of actions by event name on one scene component, which the static calls reach
 * through a cached reference. Starting and triggering look the component up when the reference is
 * empty; without one they log an error and do nothing.
 */
#include "game/core/EventManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"

ENGINE_COMPONENT(EventManager)

EventManager* EventManager::instance() {
    if (!eventManager.get()) {
        eventManager = engine::Ref<EventManager>(engine::find_object_of_type<EventManager>());
        if (!eventManager.get())
            engine::log::error("There needs to be one active EventManager script on a GameObject in your scene.");
        else
            eventManager->get()->Init();
    }
    return eventManager->get();
}

// The dictionary exists from construction, so there is nothing left to create.
void EventManager::Init() {}

// The name's list is created on first use. Adding the same action twice makes it run twice per
// trigger.
void EventManager::StartListening(const std::string& eventName, const EventAction& listener) {
    EventManager* mgr = instance();
    if (!mgr) return;
    mgr->eventDictionary[eventName].push_back(listener);
}

void EventManager::StopListening(const std::string& eventName, const EventAction& listener) {
    // Tests the cached reference instead of calling instance(), so stopping neither searches the
    // scene nor logs an error.
    if (!eventManager.get()) return;
    auto& dict = eventManager->get()->eventDictionary;
    auto it = dict.find(eventName);
    if (it == dict.end()) return;
    auto& list = it->second;
    // Removes one registration of the action, as a multicast delegate does.
    auto pos = std::find(list.rbegin(), list.rend(), listener);
    // Turns the reverse iterator into a forward one at the same element: in [A, B, A], stopping A
    // erases index 2.
    if (pos != list.rend()) list.erase(std::next(pos).base());
}

void EventManager::TriggerEvent(const std::string& eventName) {
    EventManager* mgr = instance();
    if (!mgr) return;
    auto it = mgr->eventDictionary.find(eventName);
    if (it == mgr->eventDictionary.end()) return;
    // Iterates over a copy, so listeners may start or stop others meanwhile; changes count from
    // the next trigger.
    auto listeners = it->second;
    for (auto& l : listeners) l();
}
