#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

// A police car's chase: drive at the player over the mesh, stop on reaching the player and let the
// policemen out (or turn into a robot), and leave play once the player is far away.
class PoliceCarAI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> PoliceMan;
    engine::Ref<engine::NavMeshAgent> AI;
    engine::Ref<engine::Transform> PoliceManSpot;
    engine::Ref<engine::Transform> PoliceManSpotB;
    engine::Ref<engine::GameObject> PoliceManObject;
    engine::Ref<engine::GameObject> PoliceManObjectB;
    bool Once = false;
    bool OnPursuit = false;
    bool DualPolice = false;
    bool PoliceOut = false;
    bool TransformerPolice = false;

    void InitiatePoliceman();
    void DeadWithoutFight();
    void AIEnable();

    void awake() override;
    void update() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_stay(engine::Collider& other) override;
    void describe(engine::Fields& f) override;

private:
    void Reached(engine::Collider& other);
};
