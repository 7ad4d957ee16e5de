#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "game/missions/QuestPoints.hpp"

class TutorialManager;
namespace engine {
class CharacterController;
}  // namespace engine

// What a tutorial step asks of the player, each on an object of its step: met once while the step
// is shown, it ends the step through the tutorial manager (the scene's, or the one set here).
class TutorialGoal {
public:
    virtual ~TutorialGoal() = default;
    engine::Ref<TutorialManager> tutorialManager;

protected:
    // Ends the step once per showing of the goal's object.
    void Met();
    void Reset() { met_ = false; }

private:
    bool met_ = false;
};

// Walk or drive into it: its trigger ends the step when the player's character is in it.
class TutorialReachPoint : public engine::Behaviour, public TutorialGoal {
public:
    void on_enable() override { Reset(); }
    void on_trigger_stay(engine::Collider& other) override;
    void describe(engine::Fields& f) override;
};

// Change form: ends the step once the player's character has changed to `form` (0 on foot, 1 the
// vehicle; -1 either) while the step is shown.
class TutorialFormGoal : public engine::Behaviour, public TutorialGoal {
public:
    int form = 1;

    void on_enable() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    int formAtStart_ = -1;
};

// Attack: ends the step after the player's character has started `attacks` attacks while it is shown.
// Each start counts, also one that follows the last attack in the same frame (the button held down).
class TutorialAttackGoal : public engine::Behaviour, public TutorialGoal {
public:
    int attacks = 3;
    int attacksMade = 0;

    void on_enable() override;
    void on_disable() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    // Listens to the shown character's attack starts (the player may be switched off for a while).
    void Watch(engine::CharacterController* character);
    engine::Ref<engine::CharacterController> watched_;
    std::uint64_t token_ = 0;
};

// Interact: offers the shared interact button while the player stands in its trigger; pressing it
// ends the step.
class TutorialInteractPoint : public InteractPoint, public TutorialGoal {
public:
    void on_enable() override { Reset(); }
    void describe(engine::Fields& f) override;

protected:
    void Interact() override;
};
