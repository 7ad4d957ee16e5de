/*
 * Each fake publishes itself in its service's static instance on awake, so code that reads that
 * instance reaches the fake, and the last one to awake holds the slot. Calls add to public
 * tallies, while `current` and `character` are set from outside to choose the answers.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "game/core/MissionReports.hpp"

// Stand-ins for level play, the quest manager and the player manager, which sit above the city.
namespace world_test {

struct FakeLevel : engine::Behaviour, DestructionScore {
    int score = 0;
    void AddDestructionScore(int _score) override { score += _score; }
    void awake() override { DestructionScore::instance = this; }
};

struct FakeQuest : engine::Behaviour, ActiveQuest {
    bool current = true;
    int buildings = 0;
    bool HasCurrentQuest() const override { return current; }
    void IncreamentBuildingDestruction() override { ++buildings; }
    // Kills are dropped, so only destroyed buildings show up in this fake.
    void EnemyKilled(const engine::GameObject*) override {}
    void awake() override { ActiveQuest::instance = this; }
};

struct FakePlayer : engine::Behaviour, PlayerLocation {
    engine::Ref<engine::GameObject> character;
    engine::GameObject* PlayerCharacter() const override { return character.get(); }
    void awake() override { PlayerLocation::instance = this; }
};

}  // namespace world_test
