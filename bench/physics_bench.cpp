// Physics: one fixed step of a busy street scene, and the queries the game makes.
//
// A 200 m square holds 200 static trigger volumes (4 m cubes on a 10 m x 20 m grid, like waypoint and
// pickup volumes) and 1,000 kinematic car bodies (2 x 1.5 x 4 m boxes) driving at 10 m/s in seeded
// pseudo-random directions, wrapping at the edges. About one car in twelve is inside a volume at any
// time, so every step raises stays, and some enters and exits, to a behaviour on each volume.
//
// BM_FixedStepRawBullet is the same scene in Bullet alone, tuned as the engine tunes its world: it
// hands over the cars' poses, steps, and reads which volumes are occupied. BM_FixedStep over it is
// what the engine's bookkeeping costs (run both in one run, on one pinned core).
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::Vec3;

constexpr float kArea = 200.0f;
constexpr int kTriggers = 200;
constexpr int kCars = 1000;
constexpr float kSpeed = 10.0f;
constexpr float kDt = 0.02f;

struct Counter : engine::Behaviour {
    long long events = 0;
    void on_trigger_enter(engine::Collider&) override { ++events; }
    void on_trigger_stay(engine::Collider&) override { ++events; }
    void on_trigger_exit(engine::Collider&) override { ++events; }
};

struct Street {
    engine::testing::Sim sim;
    std::vector<engine::GameObject*> cars;
    std::vector<Vec3> heading;
    std::vector<Counter*> counters;

    Street() {
        for (int i = 0; i < kTriggers; ++i) {
            auto* go = sim.object("Volume");
            go->transform()->set_position({5.0f + (i % 20) * 10.0f, 0, 10.0f + (i / 20) * 20.0f});
            auto* box = go->add_component<engine::BoxCollider>();
            box->size = {4, 4, 4};
            box->is_trigger = true;
            counters.push_back(go->add_component<Counter>());
        }
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pos(0.0f, kArea), angle(0.0f, 6.2831853f);
        for (int i = 0; i < kCars; ++i) {
            auto* go = sim.object("Car");
            go->transform()->set_position({pos(rng), 0, pos(rng)});
            const float a = angle(rng);
            heading.push_back(Vec3(std::cos(a), 0, std::sin(a)));
            go->transform()->set_rotation(engine::look_rotation(heading.back()));
            go->add_component<engine::Rigidbody>()->is_kinematic = true;
            go->add_component<engine::BoxCollider>()->size = {2, 1.5f, 4};
            cars.push_back(go);
        }
    }

    // What the cars' own driving code does between steps.
    void drive() {
        for (std::size_t i = 0; i < cars.size(); ++i) {
            engine::Transform* t = cars[i]->transform();
            Vec3 p = t->position() + heading[i] * (kSpeed * kDt);
            p.x = std::fmod(p.x + kArea, kArea);
            p.z = std::fmod(p.z + kArea, kArea);
            t->set_position(p);
        }
    }

    long long events() const {
        long long n = 0;
        for (auto* c : counters) n += c->events;
        return n;
    }
};

void BM_FixedStep(benchmark::State& state) {
    Street street;
    auto& world = engine::PhysicsWorld::current();
    for (int i = 0; i < 10; ++i) {
        street.drive();
        world.step(kDt);
    }
    const long long before = street.events();
    for (auto _ : state) {
        state.PauseTiming();
        street.drive();
        state.ResumeTiming();
        world.step(kDt);
    }
    state.counters["pairs"] = static_cast<double>(world.pair_count());
    state.counters["events/step"] = static_cast<double>(street.events() - before) /
                                    static_cast<double>(std::max<long long>(1, state.iterations()));
}
BENCHMARK(BM_FixedStep)->Unit(benchmark::kMillisecond);

// The street in Bullet alone: static no-response volumes, kinematic car bodies, collision groups in
// place of the engine's pair filter (volumes meet cars, cars do not meet cars), and a walk over the
// manifolds to find the occupied volumes.
struct RawStreet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape volume_shape{btVector3(2, 2, 2)};
    btBoxShape car_shape{btVector3(1, 0.75f, 2)};
    std::vector<std::unique_ptr<btCollisionObject>> volumes;
    std::vector<std::unique_ptr<btRigidBody>> cars;
    std::vector<Vec3> position, heading;
    std::vector<btQuaternion> facing;
    long long events = 0;

    RawStreet() {
        constexpr int kVolumeGroup = 1, kCarGroup = 2;
        broadphase.setVelocityPrediction(1.0f);
        world.setForceUpdateAllAabbs(false);
        volume_shape.setMargin(0.04f);
        car_shape.setMargin(0.04f);
        for (int i = 0; i < kTriggers; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&volume_shape);
            o->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(5.0f + (i % 20) * 10.0f, 0, 10.0f + (i / 20) * 20.0f)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(o.get(), kVolumeGroup, kCarGroup);
            o->forceActivationState(ISLAND_SLEEPING);
            volumes.push_back(std::move(o));
        }
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pos(0.0f, kArea), angle(0.0f, 6.2831853f);
        for (int i = 0; i < kCars; ++i) {
            position.push_back(Vec3(pos(rng), 0, pos(rng)));
            const float a = angle(rng);
            heading.push_back(Vec3(std::cos(a), 0, std::sin(a)));
            const engine::Quat q = engine::look_rotation(heading.back());
            facing.emplace_back(q.x, q.y, q.z, q.w);
            btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, &car_shape);
            auto rb = std::make_unique<btRigidBody>(ci);
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb->setWorldTransform(pose(i));
            rb->setInterpolationWorldTransform(pose(i));
            world.addRigidBody(rb.get(), kCarGroup, kVolumeGroup);
            rb->forceActivationState(DISABLE_DEACTIVATION);
            cars.push_back(std::move(rb));
        }
    }

    btTransform pose(std::size_t i) const {
        return btTransform(facing[i], btVector3(position[i].x, position[i].y, position[i].z));
    }

    void drive() {
        for (Vec3& p : position) {
            p += heading[static_cast<std::size_t>(&p - position.data())] * (kSpeed * kDt);
            p.x = std::fmod(p.x + kArea, kArea);
            p.z = std::fmod(p.z + kArea, kArea);
        }
    }

    void step() {
        for (std::size_t i = 0; i < cars.size(); ++i) cars[i]->setWorldTransform(pose(i));
        // A volume's manifold would keep a car's deep entry point until the pair parts in the
        // broadphase: only this step's points tell who is inside.
        for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) dispatcher.getManifoldByIndexInternal(i)->clearManifold();
        world.stepSimulation(kDt, 0, kDt);
        for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j)
                if (m->getContactPoint(j).getDistance() <= 0) {
                    ++events;
                    break;
                }
        }
    }
};

void BM_FixedStepRawBullet(benchmark::State& state) {
    RawStreet street;
    for (int i = 0; i < 10; ++i) {
        street.drive();
        street.step();
    }
    const long long before = street.events;
    for (auto _ : state) {
        state.PauseTiming();
        street.drive();
        state.ResumeTiming();
        street.step();
    }
    state.counters["occupied/step"] = static_cast<double>(street.events - before) /
                                      static_cast<double>(std::max<long long>(1, state.iterations()));
}
BENCHMARK(BM_FixedStepRawBullet)->Unit(benchmark::kMillisecond);

// A gunman's shot: a 90 m ray through the street, after the cars moved (so the world takes them in).
void BM_RaycastAfterMoves(benchmark::State& state) {
    Street street;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(0.0f, kArea);
    for (auto _ : state) {
        state.PauseTiming();
        street.drive();
        const Vec3 from(pos(rng), 0.5f, pos(rng));
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::physics::raycast(from, {1, 0, 0.3f}, 90.0f));
    }
}
BENCHMARK(BM_RaycastAfterMoves)->Unit(benchmark::kMicrosecond);

// Rays with nothing moved in between: the usual case within one frame.
void BM_Raycast(benchmark::State& state) {
    Street street;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(0.0f, kArea);
    for (auto _ : state) {
        const Vec3 from(pos(rng), 0.5f, pos(rng));
        benchmark::DoNotOptimize(engine::physics::raycast(from, {1, 0, 0.3f}, 90.0f));
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

// The pickup spawner's search: every collider within 10 m.
void BM_OverlapSphere(benchmark::State& state) {
    Street street;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(0.0f, kArea);
    for (auto _ : state) {
        const Vec3 at(pos(rng), 0, pos(rng));
        benchmark::DoNotOptimize(engine::physics::overlap_sphere(at, 10.0f));
    }
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
