#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Statics.hpp"

namespace engine {
class GameObject;
}

// The ways the city reaches level play and the running quest. The city sits below the missions, so it
// sees only these; the level-play manager and the quest manager fill the slots when they wake, and a
// slot whose object went with its scene counts as empty.

// The level's destruction score: cars wrecked, pedestrians killed, trees knocked over.
class DestructionScore {
public:
    virtual ~DestructionScore() = default;
    virtual void AddDestructionScore(int _score) = 0;

    static inline engine::Static<engine::Ref<DestructionScore>> instance;
    // Adds to the level's score when level play is running; nothing otherwise.
    static void Add(int _score) {
        if (auto* level = instance.get().get()) level->AddDestructionScore(_score);
    }
};

// The quest in progress, as far as the city needs it.
class ActiveQuest {
public:
    virtual ~ActiveQuest() = default;
    // A quest has been started and not yet completed (`QuestManager.instance.currentQuest` is set).
    virtual bool HasCurrentQuest() const = 0;
    // A building flagged for the quest collapsed: counted by the active part when it is a
    // destruction part.
    virtual void IncreamentBuildingDestruction() = 0;
    // An enemy died (its object, or any object inside it). The active part counts it as a kill when it
    // is a kill part that created this enemy, once per enemy; every other death is ignored.
    virtual void EnemyKilled(const engine::GameObject* enemy) = 0;

    static inline engine::Static<engine::Ref<ActiveQuest>> instance;
    static ActiveQuest* get() { return instance.get().get(); }
};

// A destructible that a destruction part can flag; once flagged, its collapse is reported through
// `ActiveQuest::IncreamentBuildingDestruction` while a quest runs.
class QuestDestructibleTarget {
public:
    virtual ~QuestDestructibleTarget() = default;
    bool questDestructable = false;
    // Already down: a building smashed before its destruction part began counts for that part at once.
    virtual bool IsDestroyed() const { return false; }
};

// Where the player is: the character object whose position is the player's position everywhere.
class PlayerLocation {
public:
    virtual ~PlayerLocation() = default;
    virtual engine::GameObject* PlayerCharacter() const = 0;

    static inline engine::Static<engine::Ref<PlayerLocation>> instance;
    // The character object, or none when there is no player in the scene.
    static engine::GameObject* Character() {
        auto* where = instance.get().get();
        return where ? where->PlayerCharacter() : nullptr;
    }
};
