#pragma once

#include <vector>

#include "engine/core/Component.hpp"

// Fills a road network with cars or pedestrians: its direct children are the network's waypoints and
// the spawn points. It creates a fixed number of instances when the level starts, shows and hides
// them all as the player comes near or goes away, and replaces the ones that are lost.
class LifeSpawner : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Traffic;
    std::vector<engine::Ref<engine::GameObject>> PoolContainerList;
    int NumberToSpawn = 5;
    int TrafficLoss = 0;
    float SpawnTime = 9.0f;
    float SpawnerDistance = 150.0f;
    engine::Ref<engine::GameObject> SpawnerObject;
    engine::Ref<engine::GameObject> GangMobObject;
    engine::Ref<engine::GameObject> AdditionalObjects;
    std::vector<int> NumberList;

    void RegisterTrafficLoss(engine::GameObject* LostObject);
    void InvokeSpawner();
    engine::Routine Spawn();
    engine::Routine SpawnAVehicle();
    engine::Routine Respawn();

    void start() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    int draw_index() const;
    int usable_points() const;
    void place(engine::GameObject* instance, int index) const;
};
