#pragma once

#include "engine/core/Component.hpp"

// Added by a spawner to everything it creates: the way back to the spawner.
class LifeParent : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> MyParent;

    // Tells the spawner that made `lost` that it is lost. Nothing for objects no spawner made.
    static void ReportLoss(engine::GameObject* lost);

    void describe(engine::Fields& f) override { f("MyParent", MyParent); }
};
