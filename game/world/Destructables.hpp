#pragma once

#include "engine/core/Component.hpp"
#include "game/core/MissionReports.hpp"

namespace engine::tween {
class TweenSet;
}

// A building the player can smash: it shakes on each hit ("hit" of its tween set) and collapses
// into its destroyed version ("destroyed") when its health runs out. Buildings flagged by a
// destruction quest (QuestDestructibleTarget's `questDestructable`) count toward it when they collapse.
class Destructables : public engine::Behaviour, public QuestDestructibleTarget {
public:
    int currentHealth = 100;
    int maxHealth = 100;
    engine::Ref<engine::GameObject> destroyedObj;
    int destructionScore = 1000;

    void DealDamage(int damage);
    void SpawnDestroyedObj();
    bool IsDestroyed() const override { return collapsed_; }

    void on_enable() override;
    void describe(engine::Fields& f) override;

private:
    engine::Ref<engine::tween::TweenSet> doAnim;
    bool collapsed_ = false;
};
