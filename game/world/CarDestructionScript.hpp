#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"
#include "engine/math/Math.hpp"
#include "game/core/IDamageable.hpp"

// A car that turns into its wreck when damaged: the wreck is left where the car stood for a while
// and then put back, hidden, under the car for the next time. A flying car is simply destroyed.
class CarDestructionScript : public engine::Behaviour, public IDamageable {
public:
    engine::Ref<engine::GameObject> wreckedCar;
    bool isFlyingCar = false;
    float timeToReparent = 3;

    static inline engine::StaticEvent<std::int32_t> CarExplodedEvent;
    static inline engine::StaticEvent<> FlyinCarExplodedEvent;

    void TakeDamage(float damageAmount) override;
    void ReparentWreckedCar();

    void describe(engine::Fields& f) override;

private:
    engine::Vec3 wreckedCarPos{0, 0, 0};
};
