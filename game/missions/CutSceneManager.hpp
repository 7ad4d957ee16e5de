#pragma once

#include <vector>

#include "engine/core/Component.hpp"

// Kept so that scenes naming it still load; it does nothing.
class CutSceneManager : public engine::Behaviour {};

// All that is left of the stunt counters: hiding the drift and fly time widgets.
class StuntAndDistanceManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> driftTime, flyTime;

    void cooldownDrift();
    void cooldownFly();
    void describe(engine::Fields& f) override;
};

// All that is left of the distance counter: whether something is inside.
class KilometersHandler : public engine::Behaviour {
public:
    bool entered = false;

    void onEnter() { entered = true; }
    void onExit();
    void describe(engine::Fields& f) override;
};
