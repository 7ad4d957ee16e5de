#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class GameObject;
class PlayableDirector;
namespace ui {
class Button;
class Graphic;
}  // namespace ui
}  // namespace engine

// One step of the first-run tutorial: the objects it shows (hints, markers, highlighted controls),
// the place the route leads to while it is shown, and the button that ends it.
struct Tutorial {
    std::vector<engine::Ref<engine::GameObject>> objectsToEnableDisable;
    engine::Ref<engine::GameObject> objectiveGameobject;
    engine::Ref<engine::ui::Button> interactiveButton;
    float stepDelay = 1;
    // Carried with the step; nothing reads them.
    bool isSnapToValues = false;
    int horizontal = 0;
    int vertical = 0;

    void describe(engine::Fields& f);
};

// Runs the tutorial of a new player's first level play, step after step, and switches the scene to
// normal play once the tutorial has been finished.
class TutorialManager : public engine::Behaviour {
public:
    bool showTutorial = false;
    int currentTutorial = 0;
    engine::Ref<engine::GameObject> loadingPanel, minimap, fader, robotExplosionParticles, trafficManager;
    engine::Vec3 startPosition{0, 0, 0};
    engine::Quat startRotation{1, 0, 0, 0};
    std::vector<Tutorial> tutorials;
    std::vector<engine::Ref<engine::GameObject>> enableAfterCompletion;

    void CheckForTutorial();
    void StartTutorial();
    // Ends the current step (the scene's step controls and triggers call it). A call while a step is
    // still ending, or after the last one, is ignored: it would end the same step twice.
    void EnableNextTutorial();
    engine::Routine LoadSceneAfterDelay();

    // A step is ending (from the call until the next step shows, for good after the last).
    bool StepEnding() const { return ending_; }
    // The step being shown, or none while between steps and after the last.
    const Tutorial* CurrentStep() const;

    void start() override;
    void describe(engine::Fields& f) override;

private:
    engine::Routine EndStep();
    bool ending_ = false;
};

// Switches the gameplay scene from the tutorial's objects to normal play: the traffic, the level's
// managers and the default gameplay interface come on.
class TutorialHandlingAccordingMode : public engine::Behaviour {
public:
    engine::Ref<engine::PlayableDirector> director;
    engine::Ref<engine::GameObject> tutorialcutScene, trafficSystem;
    std::vector<engine::Ref<engine::GameObject>> TutorialObjectMech;
    std::vector<engine::Ref<engine::GameObject>> enableAfterCompletion, enableRobotCamera;

    // The handler of a finished tutorial timeline: normal play, and the tutorial marked done.
    void EnableObjectsAfterCompletion(engine::PlayableDirector& finished);
    void EnableObjectsInTutorial();
    void StartTutoiralForMode();

    void start() override;
    void describe(engine::Fields& f) override;

private:
    void SwitchToNormalPlay(bool markComplete);
};

// The tutorial's fade between steps: shown, it darkens its graphic to `alpha` and back over
// `duration` seconds of real time, then hides itself.
class TutorialFader : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Graphic> graphic;
    float alpha = 0.6f;
    float duration = 1;

    void on_enable() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;
};
