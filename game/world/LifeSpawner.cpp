#include "game/world/LifeSpawner.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "game/core/MissionReports.hpp"
#include "game/world/CharacterNavigationController.hpp"
#include "game/world/LifeParent.hpp"
#include "game/world/Resetter.hpp"
#include "game/world/WayPoint.hpp"
#include "game/world/WayPointNavigator.hpp"

ENGINE_COMPONENT(LifeSpawner)

namespace {

bool holds(const std::vector<int>& list, int index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

}  // namespace

void LifeSpawner::start() {
    start_routine(Spawn());
}

void LifeSpawner::update() {
    const engine::GameObject* player = PlayerLocation::Character();
    if (!player || !SpawnerObject) return;
    const bool near =
        engine::distance(player->transform()->position(), SpawnerObject->transform()->position()) < SpawnerDistance;
    SpawnerObject->set_active(near);
    if (AdditionalObjects) AdditionalObjects->set_active(near);
}

// Whole numbers from 0 up to but not including the child count minus one: the last child is never
// a spawn point (with one child, 0 is always drawn).
int LifeSpawner::draw_index() const {
    return engine::random::range(0, transform()->child_count() - 1);
}

int LifeSpawner::usable_points() const {
    return std::max(1, transform()->child_count() - 1);
}

void LifeSpawner::place(engine::GameObject* instance, int index) const {
    engine::Transform* point = transform()->get_child(index);
    if (auto* navigator = instance->get_component<WayPointNavigator>())
        navigator->CurrentWayPoint = point->game_object()->get_component<WayPoint>();
    instance->transform()->set_position_and_rotation(point->position(), point->rotation());
}

engine::Routine LifeSpawner::Spawn() {
    for (int i = 0; i < NumberToSpawn; ++i) {
        start_routine(SpawnAVehicle());
        co_await engine::end_of_frame();
    }
}

engine::Routine LifeSpawner::SpawnAVehicle() {
    if (transform()->child_count() == 0 || Traffic.empty()) co_return;
    // Every point held by another spawn in progress: draw again once a frame until one is free.
    int index = draw_index();
    while (holds(NumberList, index)) {
        index = draw_index();
        co_await engine::end_of_frame();
    }
    NumberList.push_back(index);
    engine::Transform* point = transform()->get_child(index);
    engine::Ref<WayPoint> waypoint = point->game_object()->get_component<WayPoint>();
    while (waypoint && waypoint->isOccupied) co_await engine::next_fixed_step();

    auto& kind = Traffic[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(Traffic.size())))];
    if (!kind) co_return;
    engine::GameObject* instance = engine::instantiate(kind.get(), point->position(), point->rotation(),
                                                       SpawnerObject ? SpawnerObject->transform() : nullptr);
    if (!instance) co_return;
    place(instance, index);
    instance->add_component<LifeParent>()->MyParent = game_object();
    instance->set_active(true);
}

void LifeSpawner::RegisterTrafficLoss(engine::GameObject* LostObject) {
    ++TrafficLoss;
    PoolContainerList.push_back(LostObject);
    if (TrafficLoss >= NumberToSpawn) {
        // One batch at a time: the one already due takes this loss too.
        if (!is_invoking("InvokeSpawner")) invoke("InvokeSpawner", SpawnTime, [this] { InvokeSpawner(); });
    } else {
        NumberList.clear();
        --TrafficLoss;
        start_routine(SpawnAVehicle());
    }
}

void LifeSpawner::InvokeSpawner() {
    start_routine(Respawn());
}

engine::Routine LifeSpawner::Respawn() {
    NumberList.clear();
    if (transform()->child_count() == 0) co_return;
    // Each object takes a point of its own, so a batch places at most as many objects as there are
    // usable points; the rest wait in the pool for the next batch.
    const std::size_t room = static_cast<std::size_t>(usable_points());
    const std::vector<engine::Ref<engine::GameObject>> batch = PoolContainerList;
    std::size_t placed = 0;
    for (const auto& object : batch) {
        // Every usable point taken (this batch's, or another batch's running beside it): the rest
        // wait rather than draw for ever.
        if (placed == room || NumberList.size() >= room) break;
        ++placed;
        if (!object) continue;
        int index = draw_index();
        while (holds(NumberList, index)) index = draw_index();
        NumberList.push_back(index);
        engine::Transform* point = transform()->get_child(index);
        if (auto* navigator = object->get_component<WayPointNavigator>()) {
            navigator->CurrentWayPoint = point->game_object()->get_component<WayPoint>();
            engine::log::info("DesintationREASSIGNED");
        }
        // The destination written directly: the reached flag is left as it was.
        if (auto* mover = object->get_component<CharacterNavigationController>()) mover->Destination = point->position();
        object->transform()->set_position_and_rotation(point->position(), point->rotation());
        if (auto* resetter = object->get_component<Resetter>()) resetter->ResetToOriginalState();
        object->set_active(true);
        co_await engine::next_fixed_step();
    }
    PoolContainerList.erase(PoolContainerList.begin(),
                            PoolContainerList.begin() + static_cast<std::ptrdiff_t>(std::min(placed, PoolContainerList.size())));
    TrafficLoss = static_cast<int>(PoolContainerList.size());
    if (!PoolContainerList.empty() && !is_invoking("InvokeSpawner")) invoke("InvokeSpawner", SpawnTime, [this] { InvokeSpawner(); });
}

void LifeSpawner::describe(engine::Fields& f) {
    f("Traffic", Traffic);
    f("PoolContainerList", PoolContainerList);
    f("NumberToSpawn", NumberToSpawn);
    f("TrafficLoss", TrafficLoss);
    f("SpawnTime", SpawnTime);
    f("SpawnerDistance", SpawnerDistance);
    f("SpawnerObject", SpawnerObject);
    f("GangMobObject", GangMobObject);
    f("AdditionalObjects", AdditionalObjects);
    f("NumberList", NumberList);
    f.message("InvokeSpawner", [this] { InvokeSpawner(); });
}
