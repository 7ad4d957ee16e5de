// Writes the gameplay city, assets/scenes/Gameplay.json, from a seed:
//   citygen [--seed N] [--assets DIR] [--out DIR]
// The city is a 640 m square grid of roads (centre lines every 80 m, 14 m of carriageway, 4 m
// sidewalks), 64 blocks of 58 m land (the four around the centre kept as grass for the missions),
// buildings, trees, a loop of traffic waypoints and one of walkers around every block with their
// spawners, pickup points, police and the city's boundary. The hand-made objects (player, camera,
// managers, the mission interface) come from scenes/fragments/gameplay_base.json and the levels'
// objects from scenes/fragments/levels.json, both copied as they are, then the first-run tutorial's
// from scenes/fragments/tutorial.json, whose "startInactive" paths name the objects of normal play
// that the tutorial switches on (they start switched off). The same seed and fragments always give
// the same file, byte for byte.
//
// The population's templates are made in code (traffic cars, the police car in traffic, walkers and the
// policeman a traffic police car lets out); citygen writes them out as template documents under
// templates/Gameplay/, which the scene's spawners name, so the city is data from end to end.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/FieldJson.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/Paths.hpp"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int kBlocks = 4;      // blocks from the centre to the edge on each side
constexpr float kPitch = 80;    // between road centre lines
constexpr float kRoadHalf = 7;  // half the carriageway
constexpr float kSidewalk = 4;  // sidewalk width
constexpr float kLandHalf = kPitch / 2 - kRoadHalf - kSidewalk;  // 29: half a block's land
constexpr float kCurb = 0.12f;                                   // sidewalk and block land stand this high
constexpr float kExtent = kBlocks * kPitch;                      // 320
constexpr float kLane = 5.25f;  // the outer lane's centre from the road's centre line

// Numbers in the document carry two decimals at most, so the file is short and reads well.
double r2(double v) {
    double r = std::round(v * 100) / 100;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}
Json vec(double x, double y, double z) {
    return Json::array({r2(x), r2(y), r2(z)});
}
Json colour(double r, double g, double b, double a = 1) {
    return Json::array({r2(r), r2(g), r2(b), r2(a)});
}
Json doc_ref(const std::string& path) {
    return Json{{"ref", path}};
}
Json tmpl(const std::string& name) {
    return Json{{"template", name}};
}

// The layout's own draws, apart from the game's generator (which the templates' builders may use), and
// only the raw 32-bit words of mt19937: std's distributions are not the same on every library.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : gen_(seed) {}
    double unit() { return static_cast<double>(gen_()) / 4294967296.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(unit() * n); }
    bool chance(double p) { return unit() < p; }

private:
    std::mt19937 gen_;
};

struct Object {
    Json j;
    explicit Object(const std::string& name) { j["name"] = name; }
    Object& tag(const std::string& t) {
        j["tag"] = t;
        return *this;
    }
    Object& layer(int l) {
        j["layer"] = l;
        return *this;
    }
    Object& inactive() {
        j["active"] = false;
        return *this;
    }
    Object& at(double x, double y, double z) {
        j["position"] = vec(x, y, z);
        return *this;
    }
    Object& yaw(double degrees) {
        if (r2(degrees) != 0) j["rotation"] = vec(0, degrees, 0);
        return *this;
    }
    Object& scale(double x, double y, double z) {
        j["scale"] = vec(x, y, z);
        return *this;
    }
    Object& add(const std::string& type, Json fields = nullptr, bool enabled = true) {
        Json c{{"type", type}};
        if (!enabled) c["enabled"] = false;
        if (!fields.is_null()) c["fields"] = std::move(fields);
        j["components"].push_back(std::move(c));
        return *this;
    }
    Object& child(Object o) {
        j["children"].push_back(std::move(o.j));
        return *this;
    }
    Object& draw(const std::string& mesh, const std::string& material) {
        return add("MeshRenderer", {{"mesh", mesh}, {"materials", Json::array({material})}});
    }
};

// A flat box, `thickness` deep, whose top is at `top`: the road, sidewalk and land slabs.
Object slab(const std::string& name, double x, double z, double sx, double sz, double top,
            const std::string& material, double thickness = 0.3) {
    Object o(name);
    o.at(x, top - thickness / 2, z).scale(sx, thickness, sz).draw("Box", material);
    return o;
}

double yaw_of(double dx, double dz) {
    return std::atan2(dx, dz) * 180.0 / 3.14159265358979323846;
}

std::string block_name(int i, int j) {
    return std::to_string(i) + "_" + std::to_string(j);
}
bool mission_block(int i, int j) {
    return (i == -1 || i == 0) && (j == -1 || j == 0);
}
double block_centre(int i) {
    return kPitch * i + kPitch / 2;
}

bool read_json(const fs::path& file, Json& out) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "citygen: %s cannot be read\n", file.string().c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    out = Json::parse(text.str(), nullptr, false);
    if (out.is_discarded()) {
        std::fprintf(stderr, "citygen: %s is not valid JSON\n", file.string().c_str());
        return false;
    }
    return true;
}

class City {
public:
    City(std::uint32_t seed, fs::path assets) : draws_(seed), assets_(std::move(assets)) {}

    std::vector<Json> objects;

    bool build() {
        ground();
        roads();
        for (int i = -kBlocks; i < kBlocks; ++i)
            for (int j = -kBlocks; j < kBlocks; ++j) block(i, j);
        objects.push_back(blocks_.j);
        traffic();
        pickups();
        return police();
    }

private:
    Draws draws_;
    fs::path assets_;
    Object blocks_{"Blocks"};

    void ground() {
        Object ground("Ground");
        // The Plane mesh is 10 m a side: scaled by the ground's width in metres it would be ten times
        // too large, and fog, worked out at its far corners, would wash it out.
        ground.at(0, -0.01, 0).scale((2 * kExtent + 160) / 10, 1, (2 * kExtent + 160) / 10).draw("Plane", "Grass");
        objects.push_back(ground.j);
        const double e = kExtent + 40;
        Object collider("GroundCollider");
        collider.add("MeshCollider",
                     {{"vertices", Json::array({vec(-e, 0, -e), vec(e, 0, -e), vec(e, 0, e), vec(-e, 0, e)})},
                      {"triangles", Json::array({0, 2, 1, 0, 3, 2})}});
        collider.add("NavMeshSource", {{"walkable", true}});
        objects.push_back(collider.j);
        // A low barrier round the city keeps the player and the chasers on its streets.
        Object walls("Boundary");
        walls.add("NavMeshSource", {{"walkable", false}, {"obstacle", true}});
        const double w = kExtent + kRoadHalf + kSidewalk + 1;
        for (int side = 0; side < 4; ++side) {
            const bool along_x = side < 2;
            const double s = side % 2 ? 1 : -1;
            Object wall("Wall" + std::to_string(side));
            wall.at(along_x ? 0 : s * w, 0.6, along_x ? s * w : 0)
                .scale(along_x ? 2 * w + 1 : 1, 1.2, along_x ? 1 : 2 * w + 1)
                .draw("Box", "Concrete")
                .add("BoxCollider");
            walls.child(std::move(wall));
        }
        objects.push_back(walls.j);
    }

    // Road segments between crossings and the crossings themselves, drawn as boxes: asphalt, raised
    // sidewalks, lane lines and zebra crossings where the sidewalks meet the carriageway.
    void roads() {
        Object roads("Roads");
        const double seg = kPitch - 2 * (kRoadHalf + kSidewalk);  // 58
        for (int k = -kBlocks; k <= kBlocks; ++k) {
            for (int along_x = 0; along_x < 2; ++along_x) {
                for (int s = -kBlocks; s < kBlocks; ++s) {
                    const double c = kPitch * k, m = block_centre(s);
                    const double x = along_x ? m : c, z = along_x ? c : m;
                    const std::string name =
                        (along_x ? "RoadX" : "RoadZ") + std::to_string(k) + "_" + std::to_string(s);
                    Object road(name);
                    road.at(x, 0, z).yaw(along_x ? 90 : 0);
                    road.child(slab("Asphalt", 0, 0, 2 * kRoadHalf, seg, 0, "Asphalt"));
                    for (int side : {-1, 1})
                        road.child(slab(side < 0 ? "SidewalkL" : "SidewalkR",
                                        side * (kRoadHalf + kSidewalk / 2), 0, kSidewalk, seg, kCurb,
                                        "Sidewalk"));
                    road.child(slab("CentreLine", 0, 0, 0.25, seg, 0.01, "RoadLine", 0.02));
                    for (int side : {-1, 1})
                        for (int d = 0; d < 7; ++d)
                            road.child(slab("Dash", side * 3.5, -seg / 2 + 4.5 + d * 8.2, 0.15, 3, 0.01,
                                            "RoadLine", 0.02));
                    roads.child(std::move(road));
                }
            }
            for (int l = -kBlocks; l <= kBlocks; ++l) roads.child(crossing(k, l));
        }
        objects.push_back(roads.j);
    }

    Object crossing(int k, int l) {
        Object o("Crossing" + std::to_string(k) + "_" + std::to_string(l));
        const double outer = kRoadHalf + kSidewalk;
        o.at(kPitch * k, 0, kPitch * l);
        o.child(slab("AsphaltX", 0, 0, 2 * outer, 2 * kRoadHalf, 0, "Asphalt"));
        o.child(slab("AsphaltZ", 0, 0, 2 * kRoadHalf, 2 * outer, 0, "Asphalt"));
        int corner = 0;
        for (int sx : {-1, 1})
            for (int sz : {-1, 1}) {
                const double c = kRoadHalf + kSidewalk / 2;
                o.child(slab("Corner" + std::to_string(corner++), sx * c, sz * c, kSidewalk, kSidewalk, kCurb,
                             "Sidewalk"));
            }
        // The zebras: the sidewalks' lines carried over the other road's carriageway.
        for (int side = 0; side < 4; ++side) {
            const double s = side % 2 ? 1 : -1;
            const bool across_x = side < 2;  // stripes across the road that runs along x
            for (int stripe = 0; stripe < 6; ++stripe) {
                const double t = -kRoadHalf + 1.2 + stripe * 2.3;
                const double c = kRoadHalf + kSidewalk / 2;
                o.child(slab("Zebra" + std::to_string(side) + "_" + std::to_string(stripe),
                             across_x ? s * c : t, across_x ? t : s * c, across_x ? 3 : 1.1,
                             across_x ? 1.1 : 3, 0.01, "RoadLine", 0.02));
            }
        }
        return o;
    }

    void block(int i, int j) {
        const double cx = block_centre(i), cz = block_centre(j);
        Object b("Block" + block_name(i, j));
        b.at(cx, 0, cz);
        const bool mission = mission_block(i, j);
        // One block in nine is a park; the mission blocks are open grass.
        const bool park = !mission && draws_.chance(0.11);
        current_block_ = "Block" + block_name(i, j);
        Object land =
            slab("Land", 0, 0, 2 * kLandHalf, 2 * kLandHalf, kCurb, mission || park ? "Lawn" : "Plaza");
        // The minimap shows the blocks, so the streets read as the gaps between them (at the map's
        // 330 pixels for 360 m).
        land.add("MinimapItem",
                 {{"color", mission || park ? colour(0.3, 0.5, 0.26, 0.9) : colour(0.7, 0.67, 0.6, 0.9)},
                  {"size", 2 * kLandHalf * 330 / 360}});
        b.child(std::move(land));
        if (!mission && !park) buildings(b, i, j);
        trees(b, mission, park);
        blocks_.child(std::move(b));
    }

    // Two to four buildings a block: lots of a 2 x 2 grid, some merged into one long building.
    void buildings(Object& b, int i, int j) {
        static const char* const kPaints[] = {"BuildingSand", "BuildingSlate", "BuildingBrick",
                                              "BuildingCream", "BuildingTeal"};
        // Taller towards the middle of the city.
        const double reach = std::max(std::abs(block_centre(i)), std::abs(block_centre(j))) / kExtent;
        const double tallest = 22 + 48 * (1 - reach);
        const double lot = kLandHalf - 2;  // 27: half of the land inside a 2 m margin
        int n = 0;
        auto put = [&](double x, double z, double sx, double sz) {
            const double h = std::round(draws_.range(12, tallest) / 3) * 3;
            building(b, "Building" + std::to_string(n++), x, z, sx, h, sz, kPaints[draws_.below(5)]);
        };
        const int layout = draws_.below(3);
        if (layout == 0) {  // one long building on the west half, two on the east
            put(-lot / 2, 0, draws_.range(18, 24), draws_.range(40, 50));
            put(lot / 2, -lot / 2, draws_.range(16, 24), draws_.range(16, 24));
            put(lot / 2, lot / 2, draws_.range(16, 24), draws_.range(16, 24));
        } else {
            for (int q = 0; q < 4; ++q) {
                if (layout == 2 && q == 3) continue;  // a courtyard with a tree or two
                const double x = (q % 2 ? 1 : -1) * lot / 2, z = (q / 2 ? 1 : -1) * lot / 2;
                put(x, z, draws_.range(15, 24), draws_.range(15, 24));
            }
        }
    }

    void building(Object& parent, const std::string& name, double x, double z, double sx, double h, double sz,
                  const std::string& paint) {
        Object o(name);
        o.tag("Buildings").at(x, 0, z).scale(sx / 12, h / 24, sz / 12);
        o.draw("Building", paint);
        o.add("BoxCollider", {{"center", vec(0, 12, 0)}, {"size", vec(12, 24, 12)}});
        o.add("NavMeshSource", {{"walkable", false}, {"obstacle", true}});
        o.add("TweenSet", {{"tweens", Json::array({{{"id", "hit"},
                                                    {"type", 9},
                                                    {"endVector", vec(0.6, 0, 0.6)},
                                                    {"duration", 0.4},
                                                    {"ease", 0},
                                                    {"loops", 1},
                                                    {"loopType", 0},
                                                    {"autoplay", false},
                                                    {"relative", false},
                                                    {"vibrato", 14}},
                                                   {{"id", "destroyed"},
                                                    {"type", 1},
                                                    {"endVector", vec(0, -h - 2, 0)},
                                                    {"duration", 2.5},
                                                    {"ease", 4},
                                                    {"loops", 1},
                                                    {"loopType", 0},
                                                    {"autoplay", false},
                                                    {"relative", true}},
                                                   {{"id", "destroyed"},
                                                    {"type", 3},
                                                    {"endVector", vec(5, 0, 7)},
                                                    {"duration", 2.5},
                                                    {"ease", 4},
                                                    {"loops", 1},
                                                    {"loopType", 0},
                                                    {"autoplay", false},
                                                    {"relative", true}}})}});
        const std::string path = "Blocks/" + current_block_ + "/" + name;
        o.add("Destructables", {{"maxHealth", 100}, {"destroyedObj", doc_ref(path + "/Destroyed")}});
        // The rubble, in the building's own (scaled) space: a low heap and three slabs.
        Object rubble("Destroyed");
        rubble.inactive().add("ParticleSystem", {{"duration", 2.5},
                                                 {"loop", false},
                                                 {"startLifetime", 2.2},
                                                 {"rateOverTime", 60},
                                                 {"startSize", 4},
                                                 {"startSpeed", 3},
                                                 {"startColor", colour(0.62, 0.6, 0.56, 0.8)}});
        const double flat = 24 / h;  // chunks keep about their height whatever the building's
        struct Chunk {
            double x, y, z, rx, ry, rz, sx, sy, sz;
        };
        const Chunk chunks[] = {{0, 0.8, 0, 0, 10, 0, 11, 1.6, 10},
                                {-2, 2, 1, 12, 30, 8, 5, 2.2, 4},
                                {3, 1.8, -2, -8, -20, 14, 4, 2, 5},
                                {1, 3.2, 2, 20, 45, -10, 3, 1.6, 3}};
        int c = 0;
        for (const Chunk& k : chunks) {
            Object chunk("Chunk" + std::to_string(c++));
            chunk.at(k.x, k.y * flat, k.z).scale(k.sx, k.sy * flat, k.sz).draw("Box", "Concrete");
            chunk.j["rotation"] = vec(k.rx, k.ry, k.rz);
            rubble.child(std::move(chunk));
        }
        o.child(std::move(rubble));
        parent.child(std::move(o));
    }

    void tree(Object& b, const std::string& name, double x, double z, double size) {
        Object t(name);
        t.at(x, kCurb, z).yaw(draws_.range(0, 360));
        if (r2(size) != 1) t.scale(size, size, size);
        t.add("Rigidbody", {{"mass", 200}, {"isKinematic", true}});
        t.add("BoxCollider", {{"center", vec(0, 2.5, 0)}, {"size", vec(0.8, 5, 0.8)}});
        t.add("CapsuleCollider", {{"center", vec(0, 3, 0)}, {"radius", 1.5}, {"height", 6}}, false);
        t.draw("Tree", "White");
        t.add("TreePhysics");
        b.child(std::move(t));
    }

    // Street trees along the land's edge (the only trees of a mission block, within 6 m of its edge),
    // and scattered ones in parks.
    void trees(Object& b, bool mission, bool park) {
        int n = 0;
        const double edge = kLandHalf - 2.5;
        const bool open = mission || park;
        for (int side = 0; side < 4; ++side)
            for (int k = 0; k < (open ? 3 : 2); ++k) {
                if (!open && draws_.chance(0.35)) continue;  // buildings stand close to the street
                const double along = (open ? -18 + 18 * k : -12 + 24 * k) + draws_.range(-2, 2);
                const double s = side % 2 ? 1 : -1;
                const double x = side < 2 ? along : s * edge, z = side < 2 ? s * edge : along;
                tree(b, "Tree" + std::to_string(n++), x, z, draws_.range(0.85, 1.2));
            }
        if (park)
            for (int k = 0; k < 8; ++k)
                tree(b, "Tree" + std::to_string(n++), draws_.range(-20, 20), draws_.range(-20, 20),
                     draws_.range(0.9, 1.4));
    }

    std::string current_block_;

    // The corner of a block's loop at distance h from its centre, counted clockwise seen from above
    // (north-west, north-east, south-east, south-west): traffic keeps right, so a car going round a
    // block has it on its right.
    static void corner(int c, double h, double& x, double& z) {
        x = (c == 1 || c == 2) ? h : -h;
        z = (c == 0 || c == 1) ? h : -h;
    }

    // One loop round a block: `per_side` points a side, starting at the north-west corner.
    Object loop(const std::string& name, int i, int j, double h, double y, int per_side, double width,
                bool volumes) {
        const double cx = block_centre(i), cz = block_centre(j);
        Object root(name);
        root.at(cx, 0, cz);
        const int n = 4 * per_side;
        const std::string path = "TrafficSystem/" + name + "/";
        for (int p = 0; p < n; ++p) {
            const int side = p / per_side, step = p % per_side;
            double ax, az, bx, bz;
            corner(side, h, ax, az);
            corner((side + 1) % 4, h, bx, bz);
            const double t = static_cast<double>(step) / per_side;
            const double x = ax + (bx - ax) * t, z = az + (bz - az) * t;
            Object w("P" + std::to_string(p));
            w.at(x, y, z).yaw(yaw_of(bx - ax, bz - az));
            if (volumes)
                w.add("BoxCollider", {{"isTrigger", true}, {"size", vec(3, 2, 1)}, {"center", vec(0, 1, 0)}});
            w.add("WayPoint", {{"PreviousWayPoint", doc_ref(path + "P" + std::to_string((p + n - 1) % n))},
                               {"NextWayPoint", doc_ref(path + "P" + std::to_string((p + 1) % n))},
                               {"Width", width}});
            root.child(std::move(w));
        }
        return root;
    }

    // Waypoint n of a loop object (children in order).
    static Json& point(Json& loop, int n) { return loop["children"][static_cast<std::size_t>(n)]; }

    // Every block has a loop of car waypoints on the outer lane and one of walkers on its sidewalk,
    // each under its spawner, with a container at the block's centre for what it spawns (shown while
    // the player is within the spawner's distance). At each corner a car may go straight on into the
    // next block's loop, and a walker may cross the street over the zebra.
    void traffic() {
        Object system("TrafficSystem");
        struct Net {
            Json cars, walkers;
        };
        std::vector<std::vector<Net>> nets(2 * kBlocks, std::vector<Net>(2 * kBlocks));
        const int car_side = 4, walker_side = 10;
        for (int i = -kBlocks; i < kBlocks; ++i)
            for (int j = -kBlocks; j < kBlocks; ++j) {
                Net& net = nets[static_cast<std::size_t>(i + kBlocks)][static_cast<std::size_t>(j + kBlocks)];
                net.cars =
                    loop("Cars" + block_name(i, j), i, j, kPitch / 2 - kLane, 0, car_side, 1.5, true).j;
                net.walkers = loop("Walkers" + block_name(i, j), i, j, kLandHalf + kSidewalk / 2, kCurb,
                                   walker_side, 1.5, false)
                                  .j;
            }
        // Going straight on at a corner: corner c of block (i, j) leads on to the corner of the next
        // block along the side that ends there, whose next point continues in the same direction.
        // Sides run: north (c0 -> c1, going east), east (c1 -> c2, south), south (c2 -> c3, west),
        // west (c3 -> c0, north). Arriving at corner c (end of side c - 1), straight on is the next
        // block in that side's direction, at its corner c - 1, from where its side c - 1 goes on.
        const int side_dir_i[4] = {1, 0, -1, 0}, side_dir_j[4] = {0, -1, 0, 1};
        for (int i = -kBlocks; i < kBlocks; ++i)
            for (int j = -kBlocks; j < kBlocks; ++j) {
                Net& net = nets[static_cast<std::size_t>(i + kBlocks)][static_cast<std::size_t>(j + kBlocks)];
                for (int c = 0; c < 4; ++c) {
                    const int side = (c + 3) % 4;  // the side that ends at corner c
                    const int ni = i + side_dir_i[side], nj = j + side_dir_j[side];
                    if (ni < -kBlocks || ni >= kBlocks || nj < -kBlocks || nj >= kBlocks) continue;
                    const std::string next = block_name(ni, nj);
                    Json& car = point(net.cars, c * car_side)["components"].back()["fields"];
                    car["Branches"] = Json::array(
                        {doc_ref("TrafficSystem/Cars" + next + "/P" + std::to_string(side * car_side))});
                    Json& walker = point(net.walkers, c * walker_side)["components"].back()["fields"];
                    walker["Branches"] = Json::array({doc_ref("TrafficSystem/Walkers" + next + "/P" +
                                                              std::to_string(side * walker_side))});
                    walker["BranchRatio"] = 0.3;
                }
            }
        for (int i = -kBlocks; i < kBlocks; ++i)
            for (int j = -kBlocks; j < kBlocks; ++j) {
                Net& net = nets[static_cast<std::size_t>(i + kBlocks)][static_cast<std::size_t>(j + kBlocks)];
                const double cx = block_centre(i), cz = block_centre(j);
                for (int kind = 0; kind < 2; ++kind) {
                    Json& root = kind ? net.walkers : net.cars;
                    const std::string name = root["name"].get<std::string>();
                    const Json traffic =
                        kind ? Json::array({tmpl("Gameplay/Pedestrian0"), tmpl("Gameplay/Pedestrian1"),
                                            tmpl("Gameplay/Pedestrian2")})
                             : Json::array({tmpl("Gameplay/TrafficCar"), tmpl("Gameplay/TrafficCarBlue"),
                                            tmpl("Gameplay/TrafficCar"), tmpl("Gameplay/TrafficCarBlue"),
                                            tmpl("Gameplay/PoliceTrafficCar")});
                    Json spawner{{"type", "LifeSpawner"},
                                 {"fields",
                                  {{"Traffic", traffic},
                                   {"NumberToSpawn", kind ? 5 : 3},
                                   {"SpawnerDistance", 130},
                                   {"SpawnerObject", doc_ref("TrafficSystem/" + name + "Population")}}}};
                    root["components"].push_back(std::move(spawner));
                    system.j["children"].push_back(std::move(root));
                    Object population(name + "Population");
                    population.at(cx, 0, cz);
                    system.child(std::move(population));
                }
            }
        objects.push_back(system.j);
    }

    // Pickup points on the sidewalks, one a side of every block, on the pickups' layer.
    void pickups() {
        Object points("PickupPoints");
        int n = 0;
        for (int i = -kBlocks; i < kBlocks; ++i)
            for (int j = -kBlocks; j < kBlocks; ++j)
                for (int side = 0; side < 4; ++side) {
                    const double h = kLandHalf + 1.2, along = draws_.range(-22, 22);
                    const double s = side % 2 ? 1 : -1;
                    Object p("Point" + std::to_string(n++));
                    p.layer(9).at(block_centre(i) + (side < 2 ? along : s * h), kCurb,
                                  block_centre(j) + (side < 2 ? s * h : along));
                    p.add("BoxCollider", {{"isTrigger", true}, {"size", vec(0.5, 0.5, 0.5)}});
                    p.add("PickupSpawmPoint");
                    points.child(std::move(p));
                }
        objects.push_back(points.j);
        objects.push_back(Object("Pickups").j);
        Object spawner("PickupSpawner");
        spawner.add(
            "PickupSpawnerScript",
            {{"pickUpParent", doc_ref("Pickups")},
             {"totalObjectsToSpawn", 6},
             {"totalWeaponPickupsToSpawn", 1},
             {"minDistanceBetweenPickups", 6},
             {"pickupDistanceFromPlayer", 4},
             {"radius", 45},
             {"sphereCastMask", 512},
             {"pickups", Json::array({tmpl("Gameplay/Coin"), tmpl("Gameplay/Coin"), tmpl("Gameplay/Diamond"),
                                      tmpl("Gameplay/WeaponPickup"), tmpl("Gameplay/HealthPickup")})}});
        objects.push_back(spawner.j);
    }

    // Two police cars set out from the far corners of the city, one of them with two policemen: a
    // copy of the police car template, its references re-rooted at the scene's object. A car out of
    // play (wrecked, or reset when the player left it far behind) sets out again from its corner.
    bool police() {
        Json tmpl;
        if (!read_json(assets_ / "templates/Gameplay/PoliceCar.json", tmpl)) return false;
        Object police("Police");
        struct Car {
            const char* name;
            double x, z, yaw;
            bool dual;
        };
        const double lane = kExtent - kRoadHalf / 2;
        const Car cars[] = {{"PoliceCar0", -lane, kExtent - 40, 180, true},
                            {"PoliceCar1", lane, -kExtent + 40, 0, false}};
        Json dispatched = Json::array();
        for (const Car& c : cars) {
            Json car = tmpl;
            car["name"] = c.name;
            car["position"] = vec(c.x, 0, c.z);
            car["rotation"] = vec(0, c.yaw, 0);
            reroot(car, "PoliceCar", std::string("Police/") + c.name);
            for (Json& comp : car["components"])
                if (comp["type"] == "PoliceCarAI") comp["fields"]["DualPolice"] = c.dual;
            police.j["children"].push_back(std::move(car));
            dispatched.push_back(doc_ref(std::string("Police/") + c.name));
        }
        police.add("PoliceDispatch", {{"cars", dispatched}, {"redispatchDelay", 20}});
        objects.push_back(police.j);
        return true;
    }

    // Points the document references of a copied template at the copy's place in the scene.
    static void reroot(Json& j, const std::string& from, const std::string& to) {
        if (j.is_object()) {
            if (j.contains("ref") && j["ref"].is_string()) {
                const std::string r = j["ref"].get<std::string>();
                if (r == from || r.rfind(from + "/", 0) == 0) j["ref"] = to + r.substr(from.size());
            }
            for (auto& [key, value] : j.items()) reroot(value, from, to);
        } else if (j.is_array()) {
            for (Json& v : j) reroot(v, from, to);
        }
    }
};

bool read_objects(const fs::path& file, std::vector<Json>& out, bool required, Json* doc_out = nullptr) {
    std::error_code ec;
    if (!required && !fs::exists(file, ec)) return true;
    Json doc;
    if (!read_json(file, doc)) return false;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        std::fprintf(stderr, "citygen: %s: expected {\"objects\": [...]}\n", file.string().c_str());
        return false;
    }
    for (Json& o : doc["objects"]) out.push_back(std::move(o));
    if (doc_out) *doc_out = std::move(doc);
    return true;
}

// The object at a path of names ("MissionCanvas/GameplayUi"), or none.
Json* find_path(std::vector<Json>& objects, const std::string& path) {
    std::vector<Json>* level = &objects;
    Json* found = nullptr;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        found = nullptr;
        if (level)
            for (Json& o : *level)
                if (o.value("name", "") == name) {
                    found = &o;
                    break;
                }
        if (!found) return nullptr;
        level = found->contains("children") && (*found)["children"].is_array()
                    ? &(*found)["children"].get_ref<Json::array_t&>()
                    : nullptr;
        from = slash + 1;
    }
    return found;
}

Json quest_manager() {
    const std::string ui = "MissionCanvas/";
    Json fields{{"quests", Json::array()},
                {"questStartButton", doc_ref(ui + "CallPanel/StartButton")},
                {"questButtonPanel", doc_ref(ui + "CallPanel")},
                {"questCompleteToast", doc_ref(ui + "QuestCompleteToast")},
                {"interactButton", doc_ref(ui + "InteractButton")},
                {"objectiveHint", doc_ref(ui + "ObjectiveHint")},
                {"objectiveHintText", doc_ref(ui + "ObjectiveHint/Text")},
                {"questTimerText", doc_ref(ui + "GameplayUi/QuestTimer")},
                {"DisableInCutscene", Json::array({doc_ref(ui + "GameplayUi/ObjectivePanel")})},
                {"cutscenePanel", doc_ref(ui + "CutscenePanel")},
                {"skipButton", doc_ref(ui + "CutscenePanel/SkipButton")}};
    return Json{{"name", "QuestManager"},
                {"components", Json::array({{{"type", "QuestManager"}, {"fields", fields}}})}};
}

// Numbers of the written templates keep four decimals: a float read back is the same to a tenth of a
// millimetre, and the documents read well.
void round_numbers(Json& j) {
    if (j.is_number_float()) {
        const double r = std::round(j.get<double>() * 1e4) / 1e4;
        j = r == 0 ? 0.0 : r;
    } else if (j.is_structured()) {
        for (Json& v : j) round_numbers(v);
    }
}

// Writes an object hierarchy made in code as a template document: the fields a component's fresh
// copy would not have already, references inside the hierarchy as paths from its root, references
// to other templates by their names in `names`.
class TemplateWriter : public engine::RefWriter {
public:
    TemplateWriter(engine::GameObject* root, const std::map<const engine::GameObject*, std::string>& names)
        : root_(root), names_(names) {}

    std::string error;

    Json write(engine::Object* o) override {
        auto* go = dynamic_cast<engine::GameObject*>(o);
        if (!go)
            if (auto* c = dynamic_cast<engine::Component*>(o)) go = c->game_object();
        if (!go) return nullptr;
        std::string path;
        for (engine::Transform* t = go->transform(); t; t = t->parent()) {
            path = t->game_object()->name() + (path.empty() ? "" : "/" + path);
            if (t->game_object() == root_) return doc_ref(path);
        }
        if (auto it = names_.find(go); it != names_.end()) return tmpl(it->second);
        error = "a reference to \"" + go->name() + "\", outside the template and not a template";
        return nullptr;
    }

    Json object(engine::GameObject& go) {
        Json j{{"name", go.name()}};
        if (!go.tag().empty() && go.tag() != "Untagged") j["tag"] = go.tag();
        if (go.layer() != 0) j["layer"] = go.layer();
        if (!go.active_self()) j["active"] = false;
        const engine::Transform& t = *go.transform();
        auto put = [&](const char* key, const engine::Vec3& v, const engine::Vec3& unchanged) {
            if (glm::distance(v, unchanged) > 1e-5f) j[key] = Json::array({v.x, v.y, v.z});
        };
        put("position", t.local_position(), engine::Vec3(0));
        put("rotation", t.local_euler_angles(), engine::Vec3(0));
        put("scale", t.local_scale(), engine::Vec3(1));
        for (std::size_t k = 1; k < go.components().size(); ++k) {  // the first is the transform
            engine::Component& c = *go.components()[k];
            const char* type = engine::registry::name_of(typeid(c));
            const engine::registry::TypeInfo* info = engine::registry::find(type);
            if (!info) {
                error = go.name() + ": a component of no registered type (" + type + ")";
                return nullptr;
            }
            Json comp{{"type", type}};
            if (engine::Behaviour* b = c.as_behaviour(); b && !b->enabled()) comp["enabled"] = false;
            auto fresh = info->create();
            const Json defaults = engine::write_fields(engine::list_fields(*fresh), this);
            const Json values = engine::write_fields(engine::list_fields(c), this);
            Json fields = Json::object();
            for (auto& [key, value] : values.items())
                if (!defaults.contains(key) || defaults[key] != value) fields[key] = value;
            if (!fields.empty()) comp["fields"] = std::move(fields);
            j["components"].push_back(std::move(comp));
        }
        std::set<std::string> seen;
        for (engine::Transform* child : t.children()) {
            if (!seen.insert(child->game_object()->name()).second) {
                error = go.name() + ": two children named \"" + child->game_object()->name() + "\"";
                return nullptr;
            }
            j["children"].push_back(object(*child->game_object()));
        }
        return j;
    }

private:
    engine::GameObject* root_;
    const std::map<const engine::GameObject*, std::string>& names_;
};

// The population's templates: the builder's name and the document's.
struct Population {
    const char* builder;
    const char* document;
};
const Population kPopulation[] = {{"TrafficCar", "Gameplay/TrafficCar"},
                                  {"TrafficCarBlue", "Gameplay/TrafficCarBlue"},
                                  {"PoliceTrafficCar", "Gameplay/PoliceTrafficCar"},
                                  {"TrafficPoliceman", "Gameplay/TrafficPoliceman"},
                                  {"Pedestrian0", "Gameplay/Pedestrian0"},
                                  {"Pedestrian1", "Gameplay/Pedestrian1"},
                                  {"Pedestrian2", "Gameplay/Pedestrian2"}};

bool write_text(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream os(file, std::ios::binary);
    os << text;
    if (!os) {
        std::fprintf(stderr, "citygen: %s cannot be written\n", file.string().c_str());
        return false;
    }
    return true;
}

bool write_population(const std::string& assets, const fs::path& out) {
    engine::Runtime runtime(std::make_unique<engine::FixedClock>(60.0));
    engine::paths::set_assets(assets);
    std::map<const engine::GameObject*, std::string> names;
    std::vector<engine::GameObject*> roots;
    for (const Population& p : kPopulation) {
        engine::GameObject* root = engine::templates::get(p.builder);
        if (!root) {
            std::fprintf(stderr, "citygen: no template %s\n", p.builder);
            return false;
        }
        names[root] = p.document;
        roots.push_back(root);
    }
    for (std::size_t k = 0; k < roots.size(); ++k) {
        TemplateWriter writer(roots[k], names);
        Json doc = writer.object(*roots[k]);
        if (!writer.error.empty()) {
            std::fprintf(stderr, "citygen: %s: %s\n", kPopulation[k].builder, writer.error.c_str());
            return false;
        }
        round_numbers(doc);
        if (!write_text(out / "templates" / (std::string(kPopulation[k].document) + ".json"),
                        doc.dump(1) + "\n"))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Writes the gameplay city scene from a seed"};
    unsigned seed = 1;
    std::string assets = ROBOCITY_SOURCE_ASSETS;
    std::string out;
    cli.add_option("--seed", seed, "Seed of the city's layout");
    cli.add_option("--assets", assets, "Asset folder the fragments are read from");
    cli.add_option("--out", out, "Asset folder written to (default: the one read from)");
    CLI11_PARSE(cli, argc, argv);
    if (out.empty()) out = assets;

    if (!write_population(assets, out)) return 1;
    std::vector<Json> objects;
    if (!read_objects(fs::path(assets) / "scenes/fragments/gameplay_base.json", objects, true)) return 1;
    City city(seed, assets);
    if (!city.build()) return 1;
    for (Json& o : city.objects) objects.push_back(std::move(o));
    if (!read_objects(fs::path(assets) / "scenes/fragments/levels.json", objects, false)) return 1;
    // The levels bring the quest manager; without them a manager with no quests keeps the mission
    // interface's wiring whole (the serve timer runs, no quest starts).
    bool quests = false;
    for (const Json& o : objects) quests = quests || o.value("name", "") == "QuestManager";
    if (!quests) objects.push_back(quest_manager());
    Json tutorial;
    if (!read_objects(fs::path(assets) / "scenes/fragments/tutorial.json", objects, false, &tutorial)) return 1;
    if (tutorial.contains("startInactive"))
        for (const Json& path : tutorial["startInactive"]) {
            Json* o = path.is_string() ? find_path(objects, path.get<std::string>()) : nullptr;
            if (!o) {
                std::fprintf(stderr, "citygen: tutorial.json: no object %s to start inactive\n", path.dump().c_str());
                return 1;
            }
            (*o)["active"] = false;
        }

    const fs::path file = fs::path(out) / "scenes/Gameplay.json";
    std::string text = "{\"objects\": [\n";
    for (std::size_t k = 0; k < objects.size(); ++k)
        text += objects[k].dump() + (k + 1 < objects.size() ? ",\n" : "\n");
    if (!write_text(file, text + "]}\n")) return 1;
    std::printf("%s: %zu objects\n", file.string().c_str(), objects.size());
    return 0;
}
