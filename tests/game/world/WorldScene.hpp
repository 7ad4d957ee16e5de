#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshSource.hpp"
#include "engine/nav/NavigationWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/MissionReports.hpp"

namespace worldtest {

// Tells the city where the player is, as the player manager does in a level.
class TestLocation : public engine::Behaviour, public PlayerLocation {
public:
    engine::Ref<engine::GameObject> character;
    engine::GameObject* PlayerCharacter() const override { return character.get(); }
    void awake() override { PlayerLocation::instance = engine::Ref<PlayerLocation>(this); }
};

// Counts what the running quest is told, as the quest manager would take it.
class TestQuest : public engine::Behaviour, public ActiveQuest {
public:
    std::vector<const engine::GameObject*> killed;
    bool HasCurrentQuest() const override { return true; }
    void IncreamentBuildingDestruction() override {}
    void EnemyKilled(const engine::GameObject* enemy) override { killed.push_back(enemy); }
    void awake() override { ActiveQuest::instance = engine::Ref<ActiveQuest>(this); }
};

// Collects the int messages an object is sent under one name.
class MessageLog : public engine::Behaviour {
public:
    std::vector<int> applyDamage;
    void describe(engine::Fields& f) override {
        f.message<int>("ApplyDamage", [this](int v) { applyDamage.push_back(v); });
    }
};

// Live objects of that name (clones of a template are named after it, plus "(Clone)").
inline int count_named(const std::string& name) {
    int n = 0;
    for (auto* t : engine::find_objects_of_type<engine::Transform>())
        if (t->game_object()->name() == name) ++n;
    return n;
}

// A flat walkable ground of `size` metres square around the origin, a player standing at `at`
// (tagged "Player", kinematic body, 1 x 2 x 1 box) and the location service pointing at it.
struct WorldScene {
    engine::testing::Sim sim;
    engine::GameObject* player = nullptr;
    engine::Collider* playerCollider = nullptr;
    TestQuest* quest = nullptr;

    explicit WorldScene(float size = 60, engine::Vec3 at = {0, 0, 0}) {
        auto* ground = sim.object("Ground");
        auto* box = ground->add_component<engine::NavMeshBox>();
        box->size = {size, 0.2f, size};
        box->center = {0, -0.1f, 0};
        auto* floor = ground->add_component<engine::BoxCollider>();
        floor->size = box->size;
        floor->center = box->center;
        player = sim.object("Player");
        player->set_tag("Player");
        player->transform()->set_position(at);
        player->add_component<engine::Rigidbody>()->is_kinematic = true;
        auto* shape = player->add_component<engine::BoxCollider>();
        shape->size = {1, 2, 1};
        shape->center = {0, 1, 0};
        playerCollider = shape;
        sim.add<TestLocation>("PlayerManager")->character = player;
        quest = sim.add<TestQuest>("QuestManager");
        engine::nav::rebuild();
    }

    // Animation bools and triggers written to `animator`, by name, in order.
    static std::vector<std::string> writes(const engine::Animator& animator) {
        std::vector<std::string> out;
        for (const auto& w : animator.parameter_writes()) out.push_back(w.parameter);
        return out;
    }
    static bool wrote(const engine::Animator& animator, const std::string& name) {
        auto w = writes(animator);
        return std::find(w.begin(), w.end(), name) != w.end();
    }
};

}  // namespace worldtest
