#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/PersistentEvent.hpp"

// Keeps the cross-promotion icon out of the way of the screen it sits on.
class EnableDisableCP : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> CpIcon;

    void on_enable() override;
    void on_disable() override;
    void describe(engine::Fields& f) override { f("CpIcon", CpIcon); }
};

// Runs what the scene wires to a screen's showing and hiding (the promotion button's show and hide).
class CrossPromotionEnableDisable : public engine::Behaviour {
public:
    engine::PersistentEvent onEnableEvent;
    engine::PersistentEvent onDisableEvent;

    void on_enable() override { onEnableEvent.invoke(); }
    void on_disable() override { onDisableEvent.invoke(); }
    void describe(engine::Fields& f) override;
};
