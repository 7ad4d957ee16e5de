#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

// The building-hit effect, moved to each hit and restarted there.
class VFXManager : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<VFXManager>> instance;  // first wins

    engine::Ref<engine::GameObject> buildingHit;

    void BuildingHitParticles(engine::Transform* t);

    void awake() override;
    void describe(engine::Fields& f) override;
};
