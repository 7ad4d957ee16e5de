#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/packages/vehicle/VehicleController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"

// Small scenes for the controller tests: a flat ground and the player's two-form character.
namespace rig {

// A flat square of ground at height 0, `size` metres across (a mesh, as the game's ground is).
inline engine::GameObject* ground(engine::testing::Sim& sim, float size = 400) {
    auto* g = sim.object("Ground");
    const float h = size / 2;
    g->add_component<engine::MeshCollider>()->set_mesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                                                       {0, 2, 1, 0, 3, 2});
    return g;
}

// A static box (a wall, a ramp) centred at `at`.
inline engine::GameObject* block(engine::testing::Sim& sim, const engine::Vec3& at, const engine::Vec3& size,
                                 const engine::Quat& rotation = engine::identity_rotation()) {
    auto* g = sim.object("Block");
    g->transform()->set_position_and_rotation(at, rotation);
    g->add_component<engine::BoxCollider>()->size = size;
    return g;
}

struct Player {
    engine::GameObject* root;
    engine::CharacterController* controller;
    engine::Rigidbody* body;
    engine::VehicleController* car;
    engine::GameObject* effect;
};

// The character as the game's scenes set it up: body and controller on the root (origin at the
// feet), a robot capsule child and a vehicle box child with the car controller, an effect object.
inline Player player(engine::testing::Sim& sim, const engine::Vec3& at = {0, 0, 0}) {
    auto& rt = sim.runtime();
    rt.begin_building();
    auto* root = sim.object("Player");
    root->set_tag("Player");
    root->transform()->set_position(at);
    auto* body = root->add_component<engine::Rigidbody>();
    auto* robot = root->create_child("Robot");
    auto* capsule = robot->add_component<engine::CapsuleCollider>();
    capsule->center = {0, 1.5f, 0};
    capsule->radius = 0.6f;
    capsule->height = 3.0f;
    auto* vehicle = root->create_child("Vehicle");
    auto* box = vehicle->add_component<engine::BoxCollider>();
    box->center = {0, 0.85f, 0};
    box->size = {1.9f, 0.9f, 4.5f};
    auto* car = vehicle->add_component<engine::VehicleController>();
    auto* effect = root->create_child("TransformationEffect");
    effect->set_active(false);
    auto* c = root->add_component<engine::CharacterController>();
    c->robot = robot;
    c->vehicle = vehicle;
    c->transformation_effect = effect;
    c->player_controlled = false;
    root->add_component<engine::CharacterTag>();
    rt.end_building();
    rt.wake(root);
    return {root, c, body, car, effect};
}

// A car on its own (the enemy car's set-up): body, box and controller on one object.
inline engine::VehicleController* car(engine::testing::Sim& sim, const engine::Vec3& at = {0, 0, 0}) {
    auto* go = sim.object("Car");
    go->transform()->set_position(at);
    go->add_component<engine::Rigidbody>()->mass = 1200;
    auto* box = go->add_component<engine::BoxCollider>();
    box->center = {0, 0.85f, 0};
    box->size = {1.9f, 0.9f, 4.5f};
    return go->add_component<engine::VehicleController>();
}

}  // namespace rig
