#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"

namespace physics_test {

using engine::Vec3;

// Writes every contact callback as "<kind> <other object's name>" into a shared log, prefixed with
// its own object's name, so one vector shows the order across objects.
struct Recorder : engine::Behaviour {
    std::vector<std::string>* log = nullptr;
    std::vector<engine::Collision> collisions;  // every collision enter, as received

    void note(const char* what, const engine::Collider& other) {
        if (log) log->push_back(game_object()->name() + " " + what + " " + other.game_object()->name());
    }
    void on_trigger_enter(engine::Collider& o) override { note("trigger_enter", o); }
    void on_trigger_stay(engine::Collider& o) override { note("trigger_stay", o); }
    void on_trigger_exit(engine::Collider& o) override { note("trigger_exit", o); }
    void on_collision_enter(engine::Collision& c) override {
        note("collision_enter", *c.collider);
        collisions.push_back(c);
    }
    void on_collision_stay(engine::Collision& c) override { note("collision_stay", *c.collider); }
    void on_collision_exit(engine::Collision& c) override { note("collision_exit", *c.collider); }
};

// Moves its object at a fixed velocity, one fixed step at a time (as a car's driving code would).
struct Mover : engine::Behaviour {
    Vec3 velocity{0, 0, 0};
    void fixed_update() override {
        transform()->translate(velocity * engine::time::fixed_delta_time(), engine::Space::World);
    }
};

inline engine::GameObject* object_at(engine::testing::Sim& sim, const std::string& name,
                                     const Vec3& position) {
    engine::GameObject* go = sim.object(name);
    go->transform()->set_position(position);
    return go;
}

inline engine::BoxCollider* box(engine::GameObject* go, const Vec3& size, bool trigger = false) {
    auto* b = go->add_component<engine::BoxCollider>();
    b->size = size;
    b->is_trigger = trigger;
    return b;
}

inline engine::Rigidbody* body(engine::GameObject* go, bool kinematic, bool gravity = true,
                               float mass = 1.0f) {
    auto* r = go->add_component<engine::Rigidbody>();
    r->is_kinematic = kinematic;
    r->use_gravity = gravity;
    r->mass = mass;
    return r;
}

inline int count_of(const std::vector<std::string>& log, const std::string& line) {
    int n = 0;
    for (const auto& l : log) n += l == line;
    return n;
}

// A flat square of two triangles at height y, facing up.
inline void flat_ground(engine::MeshCollider& mesh, float half, float y = 0.0f) {
    mesh.set_mesh({{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}},
                  {0, 2, 1, 0, 3, 2});
}

}  // namespace physics_test
