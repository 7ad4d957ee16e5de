#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/PersistentEvent.hpp"

// Runs what the scene wires to its object's showing and hiding.
class EnableDisableHelper : public engine::Behaviour {
public:
    engine::PersistentEvent EnableWorks;
    engine::PersistentEvent DisableWorks;

    void on_enable() override { EnableWorks.invoke(); }
    void on_disable() override { DisableWorks.invoke(); }
    void describe(engine::Fields& f) override;
};

// The rate-us panel's hooks: wired like the helper's, but they run nothing.
class rateushelperEnableDisbale : public engine::Behaviour {
public:
    engine::PersistentEvent EnableWorks;
    engine::PersistentEvent DisableWorks;

    void on_enable() override {}
    void describe(engine::Fields& f) override;
};
