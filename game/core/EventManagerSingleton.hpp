#pragma once

#include <functional>

#include "engine/core/PersistentEvent.hpp"
#include "engine/core/Statics.hpp"
#include "game/core/HiddenSingletonPersistent.hpp"

namespace VantaTechnologyLibrary::Managers {

// Game-flow events for listeners that have no reference to the flow's objects.
class EventManagerSingleton
    : public VantaTechnologyLibrary::Utilities::HiddenSingletonPersistent<EventManagerSingleton> {
public:
    static inline engine::StaticEvent<> OnGameStarted;
    static inline engine::StaticEvent<> OnGameExited;
    static inline engine::StaticEvent<> OnMainMenuStart;
    static inline engine::StaticEvent<> OnAnyLevelStarted;
    static inline engine::StaticEvent<int> OnLevelStarted;
    static inline engine::StaticEvent<> OnAnyLevelCompleted;
    static inline engine::StaticEvent<int> OnLevelCompleted;
    static inline engine::StaticEvent<> OnLevelWon;
    static inline engine::StaticEvent<> OnLevelLose;
    static inline engine::StaticEvent<> OnTutorialStarted;
    static inline engine::StaticEvent<> OnTutorialCompleted;
    static inline engine::StaticEvent<> OnAdShown;
    static inline engine::StaticEvent<> OnRewardedAdShown;
    static inline engine::StaticEvent<> OnRewardedAdAvailable;
    static inline engine::StaticEvent<> OnRewardedAdCompletelyWatched;
};

}  // namespace VantaTechnologyLibrary::Managers

// A hook for health changes that nothing in the game raises yet.
class EventManagerQuill : public engine::Behaviour {
public:
    std::function<void(float)> genericHealthReducedEvent;
};

// Runs event lists wired in the scene data when its object starts, is enabled and is disabled.
class OnEvent : public engine::Behaviour {
public:
    engine::PersistentEvent start_;
    engine::PersistentEvent onEnable;
    engine::PersistentEvent onDisable;

    void start() override { start_.invoke(); }
    void on_enable() override { onEnable.invoke(); }
    void on_disable() override { onDisable.invoke(); }
    void describe(engine::Fields& f) override {
        f("start", start_);
        f("onEnable", onEnable);
        f("onDisable", onDisable);
    }
};
