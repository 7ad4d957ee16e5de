/*
 * Builds city objects in code: the builders add components and children to a game object, point
 * those components at one another, and hand back raw pointers to the pieces. `player_at` makes its
 * own object in the given Sim, while the other builders work on one the caller supplies. The
 * pointers do not own anything, so they are good only as long as that object lives. `Player` and
 * `Score` take over their service's static instance on awake, so a later one replaces an earlier
 * one.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/MissionReports.hpp"
#include "game/core/Tags.hpp"
#include "game/world/CarArtificialIntelligence.hpp"
#include "game/world/CharacterHitDetector.hpp"
#include "game/world/CharacterNavigationController.hpp"
#include "game/world/CivilianHealth.hpp"
#include "game/world/HumanAI.hpp"
#include "game/world/Resetter.hpp"
#include "game/world/TrafficCarHealth.hpp"
#include "game/world/TrafficCarWheelRotator.hpp"
#include "game/world/WayPoint.hpp"
#include "game/world/WayPointNavigator.hpp"

namespace world_test {

using engine::GameObject;
using engine::Vec3;

// The player as the city sees it: wherever this object stands.
struct Player : engine::Behaviour, PlayerLocation {
    void awake() override { PlayerLocation::instance = this; }
    GameObject* PlayerCharacter() const override { return game_object(); }
};

// The level's destruction score.
struct Score : engine::Behaviour, DestructionScore {
    int total = 0;
    void awake() override { DestructionScore::instance = this; }
    void AddDestructionScore(int _score) override { total += _score; }
};

inline GameObject* player_at(engine::testing::Sim& sim, const Vec3& at) {
    GameObject* p = sim.object("Player");
    p->set_tag(Tags::Player);
    p->transform()->set_position(at);
    p->add_component<Player>();
    return p;
}

// A chain of waypoints along +z from `start`, `gap` apart, each a trigger volume.
inline std::vector<WayPoint*> chain(GameObject* parent, int count, const Vec3& start, float gap = 10.0f) {
    std::vector<WayPoint*> points;
    for (int i = 0; i < count; ++i) {
        GameObject* go = parent->create_child("WayPoint" + std::to_string(i));
        // Sets the world position, so `start` is not relative to the parent. With `start` at the
        // origin and the default gap, three points stand at z = 0, 10 and 20.
        go->transform()->set_position(start + Vec3(0, 0, gap * static_cast<float>(i)));
        auto* box = go->add_component<engine::BoxCollider>();
        box->is_trigger = true;
        box->size = Vec3(4, 2, 1);
        points.push_back(go->add_component<WayPoint>());
    }
    // Linking waits until all the points exist and joins each neighbouring pair both ways. For a
    // count of 3 it joins 0-1 and 1-2, leaving the first point's previous link and the last one's
    // next link untouched; a count of 0 or 1 joins nothing.
    for (int i = 0; i + 1 < count; ++i) {
        points[static_cast<std::size_t>(i)]->NextWayPoint = points[static_cast<std::size_t>(i + 1)];
        points[static_cast<std::size_t>(i + 1)]->PreviousWayPoint = points[static_cast<std::size_t>(i)];
    }
    return points;
}

// A traffic car template: body, mover, navigator, wheels, health and its sensor as child 5.
struct CarParts {
    GameObject* root;
    GameObject* lightSmoke;
    GameObject* heavySmoke;
    GameObject* explosion;
    GameObject* brakeLights;
};

// Expects a root with no children yet, because the child positions noted below depend on creation
// order. A second call on the same root would add another set, with its wheels starting at child
// 6.
inline CarParts traffic_car(GameObject* root) {
    root->set_tag(Tags::TrafficCar);
    auto* box = root->add_component<engine::BoxCollider>();
    box->size = Vec3(1.8f, 1.4f, 4.4f);
    auto* body = root->add_component<engine::Rigidbody>();
    body->is_kinematic = true;
    auto* mover = root->add_component<CharacterNavigationController>();
    mover->MovementSpeed = 8;
    mover->StopDistance = 2;
    auto* navigator = root->add_component<WayPointNavigator>();
    navigator->Controller = mover;
    auto* wheels = root->add_component<TrafficCarWheelRotator>();
    auto* health = root->add_component<TrafficCarHealth>();
    root->add_component<Resetter>();
    // Filled by position, so the initialisers must follow the field order of CarParts.
    CarParts parts{root, nullptr, nullptr, nullptr, nullptr};
    // The wheels take child positions 0 to 3, which puts Effects at 4 and Sensor at 5. The rotator
    // and the health component are given the same four objects.
    for (int i = 0; i < 4; ++i) {
        GameObject* wheel = root->create_child("Wheel" + std::to_string(i));
        wheels->Wheels.push_back(wheel);
        health->Wheels.push_back(wheel);
    }
    GameObject* effects = root->create_child("Effects");  // child 4
    parts.lightSmoke = effects->create_child("LightSmoke");
    parts.heavySmoke = effects->create_child("HeavySmoke");
    parts.explosion = effects->create_child("DeathExplosion");
    // Only the three effects are switched off, not their parent, so activating one of them is
    // enough to make it live.
    for (GameObject* e : {parts.lightSmoke, parts.heavySmoke, parts.explosion}) e->set_active(false);
    health->LightSmoke = parts.lightSmoke;
    health->HeavySmoke = parts.heavySmoke;
    health->DeathExplosion = parts.explosion;
    GameObject* sensor = root->create_child("Sensor");  // child 5
    sensor->set_tag(Tags::CarAI);
    // Centred 4 ahead and 4 long, the volume spans z = 2 to 6 in the car's space. The body box
    // ends at 2.2, so the sensor starts just inside the nose.
    sensor->transform()->set_local_position(Vec3(0, 0, 4));
    auto* volume = sensor->add_component<engine::BoxCollider>();
    volume->is_trigger = true;
    volume->size = Vec3(2, 2, 4);
    auto* ai = sensor->add_component<CarArtificialIntelligence>();
    ai->StoppingDistance = 5;
    parts.brakeLights = sensor->create_child("BrakeLights");
    parts.brakeLights->set_active(false);
    ai->BrakeLights = parts.brakeLights;
    health->CarSensor = ai;
    return parts;
}

// A common pedestrian: mover in pedestrian mode, navigator, health, animator, and the AI on a child
// with the hit detector's reference to it. Front and back faces a metre before and behind it.
struct Pedestrian {
    GameObject* root;
    CivilianHealth* health;
    HumanAI* ai;
    CharacterNavigationController* mover;
    WayPointNavigator* navigator;
    engine::Animator* animator;
    CharacterHitDetector* detector;
};

// The AI sits on a child but drives components on the root, so references run both ways: it gets
// the mover, navigator and animator, and the detector and health get the AI. Root components come
// first because the AI's fields need their pointers.
inline Pedestrian pedestrian(GameObject* root) {
    root->set_tag(Tags::NPC);
    root->add_component<engine::CapsuleCollider>();
    auto* box = root->add_component<engine::BoxCollider>();
    box->is_trigger = true;
    auto* sphere = root->add_component<engine::SphereCollider>();
    // Starts switched off, leaving the capsule and the trigger box as the enabled colliders.
    sphere->set_enabled(false);
    root->add_component<engine::Rigidbody>()->is_kinematic = true;
    Pedestrian p{root, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    p.health = root->add_component<CivilianHealth>();
    p.mover = root->add_component<CharacterNavigationController>();
    p.mover->isVehicle = false;
    p.mover->MovementSpeed = 1.5f;
    p.mover->RotationSpeed = 120;
    p.navigator = root->add_component<WayPointNavigator>();
    p.navigator->Controller = p.mover;
    p.animator = root->add_component<engine::Animator>();
    p.detector = root->add_component<CharacterHitDetector>();
    root->add_component<Resetter>();
    GameObject* mind = root->create_child("AI");
    p.ai = mind->add_component<HumanAI>();
    p.ai->Controller = p.mover;
    p.ai->Navigator = p.navigator;
    p.ai->AnimationController = p.animator;
    GameObject* front = root->create_child("FrontFace");
    // Local offsets keep both markers in line with the body as it turns, one metre up and one
    // metre to either end.
    front->transform()->set_local_position(Vec3(0, 1, 1));
    GameObject* back = root->create_child("BackFace");
    back->transform()->set_local_position(Vec3(0, 1, -1));
    p.ai->FrontFace = front;
    p.ai->BackFace = back;
    p.detector->AI = p.ai;
    p.health->Intelligence = p.ai;
    return p;
}

// Counts exact matches, adding 1 for each equal string: "Walk" in {"Walk", "Run", "Walk"} gives 2,
// and an empty list gives 0.
inline int count(const std::vector<std::string>& names, const std::string& name) {
    int n = 0;
    for (const auto& s : names) n += s == name;
    return n;
}

}  // namespace world_test
