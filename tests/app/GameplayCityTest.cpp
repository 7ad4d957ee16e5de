// The gameplay city: written by citygen from its seed (the checked-in scene is what the tool writes),
// laid out as the levels and the autoplay expect it, and alive once loaded; and every scene's ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/nav/NavMeshPath.hpp"
#include "engine/nav/NavigationWorld.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Command.hpp"
#include "engine/testing/Sim.hpp"
#include "game/world/CarArtificialIntelligence.hpp"
#include "game/world/LifeSpawner.hpp"
#include "game/world/WayPoint.hpp"

namespace {

using Json = nlohmann::json;

std::string assets() {
    const char* a = std::getenv("ROBOCITY_ASSETS");
    return a ? a : "assets";
}

std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const Json& scene_document() {
    static const Json doc = Json::parse(read(assets() + "/scenes/Gameplay.json"));
    return doc;
}

const Json* find(const Json& objects, const std::string& name) {
    for (const Json& o : objects)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

engine::Vec3 position(const Json& o) {
    if (!o.contains("position")) return engine::Vec3(0);
    return engine::Vec3(o["position"][0].get<float>(), o["position"][1].get<float>(),
                        o["position"][2].get<float>());
}

}  // namespace

TEST(GameplayCity, TheCheckedInSceneIsWhatTheGeneratorWritesFromItsSeed) {
    engine::testing::TempDir out;
    const char* bin = std::getenv("ROBOCITY_BIN");
    auto run = engine::testing::run_command(std::string(bin ? bin : ".") + "/citygen --seed 7 --assets " +
                                            assets() + " --out " + out.path().string() + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string written = read(out.path() / "scenes/Gameplay.json");
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(written == read(assets() + "/scenes/Gameplay.json"))
        << "assets/scenes/Gameplay.json is out of date: run citygen --seed 7 after changing the generator or "
           "its fragments";
    EXPECT_LT(written.size(), 6u << 20) << "the city stays a few megabytes";
    // The population's templates, made in code, written out as documents beside the city's own.
    int templates = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out.path() / "templates/Gameplay")) {
        ++templates;
        const auto checked_in =
            std::filesystem::path(assets()) / "templates/Gameplay" / entry.path().filename();
        EXPECT_TRUE(read(entry.path()) == read(checked_in))
            << checked_in << " is out of date: run citygen --seed 7";
    }
    EXPECT_EQ(templates, 7);
}

// A scene's grass is drawn as far as the ground collider reaches, a little farther at most: drawn
// grass beyond the collider would drop a player who walks onto it (the Plane mesh is 10 m a side, so
// its scale is the width in metres over 10).
TEST(SceneGrounds, TheGrassDrawnIsTheGroundThePlayerStandsOn) {
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets() + "/scenes")) {
        if (entry.path().extension() != ".json") continue;
        const Json doc = Json::parse(read(entry.path()));
        if (!doc.is_object() || !doc.contains("objects")) continue;
        const Json* ground = find(doc["objects"], "Ground");
        const Json* collider = find(doc["objects"], "GroundCollider");
        if (!ground || !collider) continue;
        ++scenes;
        const std::string name = entry.path().filename().string();
        float reach = 0;
        for (const Json& v : collider->at("components")[0]["fields"]["vertices"])
            reach = std::max({reach, std::abs(v[0].get<float>()), std::abs(v[2].get<float>())});
        for (int axis : {0, 2}) {
            const float drawn = ground->at("scale")[axis].get<float>() * 10 / 2 - std::abs(position(*ground)[axis]);
            EXPECT_GE(drawn, reach - 0.5f) << name << ": bare edge inside the ground";
            EXPECT_LE(drawn, reach + 60) << name << ": grass drawn where nothing holds the player";
        }
    }
    EXPECT_GE(scenes, 5);
}

TEST(GameplayCity, BlocksRoadsAndTheMissionBlocksKeepToTheAgreedGrid) {
    const Json& objects = scene_document()["objects"];
    const Json* blocks = find(objects, "Blocks");
    ASSERT_NE(blocks, nullptr);
    int buildings = 0;
    for (const Json& block : (*blocks)["children"]) {
        const engine::Vec3 c = position(block);
        // Centres at (80i + 40, 80j + 40) for i, j in -4..3.
        EXPECT_EQ(std::fmod(c.x + 320, 80.0f), 40.0f) << block["name"];
        EXPECT_EQ(std::fmod(c.z + 320, 80.0f), 40.0f) << block["name"];
        EXPECT_LE(std::abs(c.x), 280.0f);
        EXPECT_LE(std::abs(c.z), 280.0f);
        const bool mission = std::abs(c.x) == 40 && std::abs(c.z) == 40;
        for (const Json& thing : block["children"]) {
            const engine::Vec3 p = position(thing);
            const std::string tag = thing.value("tag", "");
            if (tag == "Buildings") {
                ++buildings;
                EXPECT_FALSE(mission) << "no buildings on mission block " << block["name"];
                // Inside the block's 58 m of land, footprint included.
                const float half_x = thing["scale"][0].get<float>() * 6,
                            half_z = thing["scale"][2].get<float>() * 6;
                EXPECT_LE(std::abs(p.x) + half_x, 29.0f) << block["name"] << "/" << thing["name"];
                EXPECT_LE(std::abs(p.z) + half_z, 29.0f) << block["name"] << "/" << thing["name"];
            }
            if (mission && thing["name"].get<std::string>().rfind("Tree", 0) == 0) {
                EXPECT_GE(std::max(std::abs(p.x), std::abs(p.z)), 29.0f - 6)
                    << "trees only near the edge of " << block["name"];
            }
        }
    }
    EXPECT_EQ((*blocks)["children"].size(), 64u);
    EXPECT_GT(buildings, 150);
    // The player starts at the central intersection, on the road, facing +z.
    const Json* player = find(objects, "Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(position(*player), engine::Vec3(0, 0, -12));
    EXPECT_FALSE(player->contains("rotation"));
    // Both forms knock the street trees over rather than stick on them.
    for (const char* form : {"Robot", "Vehicle"}) {
        const Json* part = find((*player)["children"], form);
        ASSERT_NE(part, nullptr) << form;
        EXPECT_EQ(part->value("tag", ""), "Animal") << form;
    }
    // What the first-run tutorial switches on for normal play starts switched off; the tutorial's
    // manager is there to switch it on (at once when the tutorial was finished before).
    ASSERT_NE(find(objects, "TrafficSystem"), nullptr);
    EXPECT_FALSE(find(objects, "TrafficSystem")->value("active", true));
    const Json* canvas = find(objects, "MissionCanvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(find((*canvas)["children"], "GameplayUi"), nullptr);
    EXPECT_FALSE(find((*canvas)["children"], "GameplayUi")->value("active", true));
    EXPECT_NE(find(objects, "TutorialManager"), nullptr);
    for (const char* name :
         {"PlayerManager", "PathFinder", "RouteLine", "MissionCanvas", "UIManager", "LocalGameManager",
          "Main Camera", "QuestManager", "TrafficSystem", "PickupSpawner", "GroundCollider"})
        EXPECT_NE(find(objects, name), nullptr) << name;
}

// Loaded and run: the traffic and walkers near the player move, the far networks are hidden, the
// cars carry their sensors as child 5, and the navigation mesh reaches across the city.
TEST(GameplayCity, LoadsAndItsStreetsComeAlive) {
    engine::testing::Sim sim;
    engine::random::seed(3);
    std::string error;
    // Normal play: the first-run tutorial is behind the player.
    engine::prefs::set_int("TutorialComplete", 1);
    ASSERT_TRUE(sim.runtime().scenes().load_now("Gameplay", &error)) << error;
    sim.run_for(3.0);

    int near = 0, far = 0, cars = 0;
    std::map<engine::GameObject*, engine::Vec3> was;
    for (LifeSpawner* spawner : engine::Runtime::current().find_objects_of_type<LifeSpawner>()) {
        ASSERT_TRUE(spawner->SpawnerObject) << spawner->game_object()->name();
        engine::GameObject* container = spawner->SpawnerObject.get();
        const bool in_range = engine::distance(container->transform()->position(), engine::Vec3(0, 0, -12)) <
                              spawner->SpawnerDistance;
        EXPECT_EQ(container->active_self(), in_range) << container->name();
        (in_range ? near : far)++;
        EXPECT_EQ(container->transform()->child_count(), spawner->NumberToSpawn) << container->name();
        for (engine::GameObject* kind : [&] {
                 std::vector<engine::GameObject*> v;
                 for (auto& t : spawner->Traffic) v.push_back(t.get());
                 return v;
             }()) {
            ASSERT_NE(kind, nullptr);
            if (kind->tag() != "TrafficCar") continue;
            ++cars;
            ASSERT_GT(kind->transform()->child_count(), 5);
            EXPECT_NE(
                kind->transform()->get_child(5)->game_object()->get_component<CarArtificialIntelligence>(),
                nullptr);
        }
        if (in_range)
            for (int k = 0; k < container->transform()->child_count(); ++k) {
                engine::GameObject* one = container->transform()->get_child(k)->game_object();
                was[one] = one->transform()->position();
            }
    }
    EXPECT_EQ(near + far, 128);
    EXPECT_GT(near, 8);
    EXPECT_GT(far, 80);
    EXPECT_GT(cars, 0);
    sim.run_for(2.0);
    int moved = 0;
    for (auto& [one, at] : was)
        if (one->active_in_hierarchy() && engine::distance(one->transform()->position(), at) > 1) ++moved;
    EXPECT_GT(moved, static_cast<int>(was.size()) / 2) << "of " << was.size();

    // Escape pauses as the on-screen pause button does.
    engine::input::feed_key(engine::input::Key::Escape, true);
    sim.step();
    engine::input::feed_key(engine::input::Key::Escape, false);
    sim.step();
    EXPECT_EQ(engine::time::time_scale(), 0.0f);
    engine::time::set_time_scale(1);

    // Every template of the city reads (the levels' own are checked with the levels).
    int templates = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets() + "/templates/Gameplay")) {
        if (entry.path().extension() != ".json") continue;
        ++templates;
        EXPECT_NE(engine::templates::get("Gameplay/" + entry.path().stem().string()), nullptr) << entry.path();
    }
    EXPECT_GE(templates, 16);

    // From the start point to the far corner of the city, round the buildings.
    engine::NavMeshPath path;
    EXPECT_TRUE(engine::nav::calculate_path(engine::Vec3(0, 0, -12), engine::Vec3(-315, 0, 315), path));
    EXPECT_GE(path.corners.size(), 2u);
    EXPECT_EQ(sim.log_count("NOT ON NAVMESH"), 0) << "the police cars start on the mesh";
}
