#include "game/world/TrafficCity.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Light.hpp"
#include "engine/media/Material.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/physics/Collider.hpp"
#include "game/world/LifeSpawner.hpp"
#include "game/world/PopulationTemplates.hpp"
#include "game/world/WayPoint.hpp"

using engine::GameObject;
using engine::Vec3;

namespace traffic_city {
namespace {

constexpr float kTile = 16.0f;
constexpr int kTilesPerSide = 7;  // corners included: a block of 96 m between the road centres
constexpr float kHalf = (kTilesPerSide - 1) * kTile / 2;
constexpr float kRingPitch = kHalf * 2 + 3 * kTile;

GameObject* object(const std::string& name, const Vec3& at, GameObject* parent = nullptr) {
    GameObject* go = parent ? parent->create_child(name) : GameObject::create(name);
    go->transform()->set_position(at);
    return go;
}

void draw(GameObject* go, const std::string& mesh, const std::string& material = {}) {
    auto* r = go->add_component<engine::MeshRenderer>();
    r->mesh = mesh;
    if (!material.empty())
        if (auto m = engine::materials::get(material)) r->materials = {m};
}

// A point on the square of half-size h around the centre, `s` metres along it from the middle of
// its east side, going north (+z) first: traffic keeps to the right, on the outer lane.
Vec3 on_square(float h, float s) {
    const float side = 2 * h;
    s = std::fmod(s + h, 4 * side);
    if (s < 0) s += 4 * side;
    if (s < side) return {h, 0, -h + s};
    if ((s -= side) < side) return {h - s, 0, h};
    if ((s -= side) < side) return {-h, 0, h - s};
    s -= side;
    return {-h + s, 0, -h};
}

// A closed chain of waypoints around the square, under a spawner of these templates.
void network(const std::string& name, const Vec3& centre, float h, float step, float y, float width, bool volumes,
             const std::vector<std::string>& kinds, int count) {
    GameObject* root = object(name, centre);
    GameObject* container = object(name + "Population", centre);
    const int n = static_cast<int>(std::round(8 * h / step));
    std::vector<WayPoint*> points;
    for (int i = 0; i < n; ++i) {
        const Vec3 at = centre + on_square(h, static_cast<float>(i) * 8 * h / static_cast<float>(n)) + Vec3(0, y, 0);
        GameObject* go = object(name + "Point" + std::to_string(i), at, root);
        go->transform()->set_position(at);
        if (volumes) {
            auto* box = go->add_component<engine::BoxCollider>();
            box->is_trigger = true;
            box->size = Vec3(3, 2, 1);
            box->center = Vec3(0, 1, 0);
        }
        auto* w = go->add_component<WayPoint>();
        w->Width = width;
        points.push_back(w);
    }
    for (int i = 0; i < n; ++i) {
        WayPoint* w = points[static_cast<std::size_t>(i)];
        WayPoint* next = points[static_cast<std::size_t>((i + 1) % n)];
        w->NextWayPoint = next;
        next->PreviousWayPoint = w;
        w->transform()->look_at(next->transform()->position());
    }
    auto* spawner = root->add_component<LifeSpawner>();
    for (const auto& kind : kinds)
        if (GameObject* t = engine::templates::get(kind)) spawner->Traffic.push_back(t);
    spawner->NumberToSpawn = count;
    spawner->SpawnerObject = container;
    spawner->SpawnerDistance = 400;
}

void roads(const Vec3& centre) {
    for (int side = 0; side < 4; ++side)
        for (int t = 0; t < kTilesPerSide - 1; ++t) {
            // From the south-east corner, each side from its first corner on.
            const float along = static_cast<float>(side) * 2 * kHalf + static_cast<float>(t) * kTile - kHalf;
            const Vec3 at = centre + on_square(kHalf, along);
            GameObject* tile = object("Road", at + Vec3(0, 0.005f, 0));
            const bool corner = t == 0;
            if (!corner && (side == 1 || side == 3)) tile->transform()->set_euler_angles(Vec3(0, 90, 0));
            draw(tile, corner ? "RoadCrossing" : "RoadStraight");
        }
    // The block inside the ring.
    GameObject* block = object("Block", centre + Vec3(0, 0, 0));
    block->transform()->set_local_scale(Vec3(2.2f, 1.6f, 2.2f));
    draw(block, "Building", "BuildingSand");
}

void scenery(const Layout& layout) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(layout.rings))));
    const float extent = static_cast<float>(columns) * kRingPitch + 200;
    // The Plane mesh is 10 m a side in 16 strips; fog is worked out at its corners, so a plane
    // scaled by the whole extent in metres would be 10 times too large and drown in fog.
    GameObject* ground = object("Ground", Vec3(extent / 2 - 100, -0.01f, extent / 2 - 100));
    ground->transform()->set_local_scale(Vec3(extent / 10, 1, extent / 10));
    draw(ground, "Plane", "Grass");

    GameObject* sun = object("Sun", Vec3(0));
    sun->transform()->set_euler_angles(Vec3(45, -60, 0));
    auto* light = sun->add_component<engine::Light>();
    light->type = engine::LightType::Directional;
    light->color = engine::Color{1, 0.96f, 0.88f, 1};
    light->shadows = engine::LightShadows::Soft;

    // Over the south-east corner of the first ring, looking up its east road.
    GameObject* camera = object("Main Camera", Vec3(kHalf + 16, 11, -kHalf - 22));
    camera->set_tag("MainCamera");
    camera->transform()->look_at(Vec3(kHalf - 4, 0, -kHalf + 24));
    camera->add_component<engine::Camera>();
}

}  // namespace

void Build(const Layout& layout) {
    if (layout.scenery) scenery(layout);
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(layout.rings))));
    for (int r = 0; r < layout.rings; ++r) {
        const Vec3 centre(static_cast<float>(r % columns) * kRingPitch, 0, static_cast<float>(r / columns) * kRingPitch);
        if (layout.scenery) roads(centre);
        const std::string ring = "Ring" + std::to_string(r);
        network(ring + "Cars", centre, kHalf + 2.75f, 8, 0, 1.5f, true, {"TrafficCar", "TrafficCarBlue", "PoliceTrafficCar"},
                layout.carsPerRing);
        network(ring + "Walkers", centre, kHalf + 6.8f, 3, 0.15f, 1.5f, false, {"Pedestrian0", "Pedestrian1", "Pedestrian2"},
                layout.pedestriansPerRing);
    }
}

namespace {

const bool registered = [] {
    engine::SceneManager::register_builder("Traffic", [](engine::Scene&) { Build(Layout{}); });
    return true;
}();

}  // namespace
}  // namespace traffic_city
