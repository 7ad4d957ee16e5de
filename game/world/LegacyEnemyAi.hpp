#pragma once


#include "game/world/Enemy.hpp"

// An enemy animated by playing named clips on its legacy animation player.
class LegacyEnemyAi : public Enemy {
public:
    AnimationsLegacy animData;
    std::string animatorStae;
    bool detect = false;
    int layermask = 0;

    void Move(engine::NavMeshAgent* agent, engine::Transform* target) override;
    void Stop(engine::NavMeshAgent* agent) override;
    void Attack() override;
    void Dead() override;
    void TakeDamage();

    void start() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    void Play(const std::string& clip);
};
