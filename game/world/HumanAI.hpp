#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Animator;
}
class CharacterNavigationController;
class CivilianHealth;
class WayPointNavigator;

// A pedestrian's mind: runs away from the player, falls when bumped, and may turn into a shooter.
class HumanAI : public engine::Behaviour {
public:
    float stoppingDistance = 1.0f;
    float getScaredDistance = 10.0f;
    engine::Ref<CharacterNavigationController> Controller;
    engine::Ref<engine::Animator> AnimationController;
    engine::Ref<WayPointNavigator> Navigator;
    engine::Ref<engine::GameObject> FrontFace;
    engine::Ref<engine::GameObject> BackFace;
    bool navigatingWithAgent = false;
    bool Stop = false;
    int FrameTimeToChangeDirection = 10;
    int TurnTime = 0;
    int _FrameTimeToChangeDirection = 10;
    bool Waiting = false;
    bool Turn = false;
    bool Hit = false;
    bool Male = true;
    bool IsNowHostile = false;
    bool OnVengence = false;
    bool isRunningAway = false;
    bool FirstTimeBehaviourCalled = false;
    bool HostileBehaviour = false;
    engine::Ref<engine::GameObject> CrossHair;

    void ToggleHit(bool State);
    void DeactivateAI();
    int FindDirectionToRun();
    void ResetChangeDirectionWait(bool State);

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    engine::GameObject* root() const;
    bool dead() const;
    // The root's health as last found (looked for again while there is none or the root changes).
    mutable engine::Ref<CivilianHealth> health_;
    mutable const engine::GameObject* health_root_ = nullptr;
    engine::Transform* own_transform_ = nullptr;  // an object keeps its transform for life
    void fire(const char* trigger);
};
