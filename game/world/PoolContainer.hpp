#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

// The names of the scene's object pools, in one place.
class PoolContainer : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<PoolContainer>> instance;  // first wins

    std::string PlayerBullets = "PlayerBullets";
    std::string PlayerBulletsFx = "PlayerBulletsFx";
    std::string EnemyBullets = "EnemyBullets";
    std::string EnemyBulletsFx = "EnemyBulletsFx";
    std::string Explosion = "Explosions";

    void awake() override;
    void describe(engine::Fields& f) override;
};
