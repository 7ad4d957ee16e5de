#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"
#include "game/core/MissionReports.hpp"

namespace engine {
class Camera;
class GameObject;
class Minimap;
class Transform;
}  // namespace engine
class RouteGuidance;

// The gameplay scene's handle on the player: the character object whose position is the player's
// position everywhere, the route guidance, and the switches of the character and its companions for
// quests and cutscenes. Scene-local, last wins.
class PlayerManager : public engine::Behaviour, public PlayerLocation {
public:
    static inline engine::Static<engine::Ref<PlayerManager>> instance;

    engine::Ref<RouteGuidance> pathFinder;
    engine::Ref<engine::GameObject> animalController;
    std::vector<engine::Ref<engine::GameObject>> animals;
    std::vector<engine::Ref<engine::GameObject>> animalStuff;
    engine::Ref<engine::GameObject> minimapPlayer;
    engine::Ref<engine::GameObject> transformationParticles;
    engine::Ref<engine::Camera> contollerCamera;
    engine::Ref<engine::Minimap> map;

    void DisableAnimal();
    void DisableAllPlayers();
    void EnableAnimalStuff();
    void LookAtTarget();
    // Health belongs to the character controller; these are kept for the callers that expect them.
    void ResetHealth() {}
    void ResurrectPlayer() {}
    float GetAnimalHealth() const { return 0.0f; }
    void SetPositionRotation(engine::Transform* to, engine::Transform* of);
    void SetCarPositionAndRotation(engine::Transform* to, engine::Transform* of);
    static float ClampAngle(float angle, float min, float max);
    void setAccurateAnimal();
    void ResetMiniMapPlayer();

    engine::GameObject* PlayerCharacter() const override { return animalController.get(); }

    void describe(engine::Fields& f) override;
    void awake() override;
    void on_enable() override;

private:
    // Traffic drives on through a switched-off player: back in play, the character steps to the
    // nearest clear place when a car or a walker stands where it stood.
    void StepClearOfTraffic();
};
