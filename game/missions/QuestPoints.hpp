#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// The quest's places in the world. The ones that offer the shared interact button add their own
// listener while the player stands in them and take every listener away when the player leaves.
class InteractPoint : public engine::Behaviour {
public:
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

protected:
    virtual void Interact() {}
    // Clears the button's listeners and switches this point off.
    void Finish();
};

// Completes the active part on the first physics step the player's character stands in it.
class QuestDestinationPoint : public engine::Behaviour {
public:
    void on_trigger_stay(engine::Collider& other) override;
};

// The interaction object of an interaction part.
class QuestRescuePoint : public InteractPoint {
public:
    engine::Ref<engine::GameObject> interactionParticle;
    void describe(engine::Fields& f) override;

protected:
    void Interact() override;
};

// On the informant: the interact button starts the served quest.
class QuestServingPoint : public InteractPoint {
protected:
    void Interact() override;
};

// Offers the interact button and gives nothing.
class QuestRewardObject : public InteractPoint {
public:
    int rewardType = 0;
    void describe(engine::Fields& f) override { f("rewardType", rewardType); }
};

// A pickup that goes when the player touches it.
class KillReward : public engine::Behaviour {
public:
    int rewardType = 0;
    void describe(engine::Fields& f) override { f("rewardType", rewardType); }
    void on_trigger_enter(engine::Collider& other) override;
};

class KillRewardManager : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<KillRewardManager>> instance;  // first wins
    engine::Ref<engine::GameObject> killRewardTemplate;
    std::vector<int> transformationUnlockingByLevels;
    void describe(engine::Fields& f) override;
    void awake() override;
};
