#include "engine/media/Mesh.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Statics.hpp"
#include "engine/media/Model.hpp"

namespace engine {

void Mesh::recalculate_bounds() {
    if (vertices.empty()) {
        bounds = Bounds{};
        return;
    }
    Vec3 lo = vertices.front(), hi = vertices.front();
    for (const Vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds = Bounds::from_min_max(lo, hi);
}

void Mesh::append(const Mesh& o, const Mat4& m, const Vec4& color, float glow) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // A mirroring matrix turns the triangles' winding over; swap two corners to keep fronts in front.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    for (int i = 0; i < o.vertex_count(); ++i) {
        vertices.push_back(Vec3(m * Vec4(o.vertices[i], 1)));
        normals.push_back(glm::normalize(nm * o.normals[i]));
        uv.push_back(i < static_cast<int>(o.uv.size()) ? o.uv[i] : Vec2(0));
        Vec4 c = i < static_cast<int>(o.colors.size()) ? o.colors[i] : Vec4(1);
        colors.push_back(c * color);
        emission.push_back(std::max(glow, i < static_cast<int>(o.emission.size()) ? o.emission[i] : 0.0f));
    }
    for (std::size_t t = 0; t + 2 < o.triangles.size(); t += 3) {
        triangles.push_back(base + o.triangles[t]);
        triangles.push_back(base + o.triangles[mirrored ? t + 2 : t + 1]);
        triangles.push_back(base + o.triangles[mirrored ? t + 1 : t + 2]);
    }
    recalculate_bounds();
}

namespace {

// Builds primitives face by face; every face gets its own vertices so edges stay sharp.
struct Builder {
    Mesh m;
    Vec4 color{1, 1, 1, 1};

    std::uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& t) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(t);
        m.colors.push_back(color);
        m.emission.push_back(0);
        return static_cast<std::uint32_t>(m.vertices.size() - 1);
    }
    // Fronts face the side from which a -> b -> c runs clockwise.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        m.triangles.insert(m.triangles.end(), {a, b, c});
    }
    // Corners in clockwise order seen from the front; the normal follows from them.
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        auto i0 = vertex(a, n, {0, 0}), i1 = vertex(b, n, {0, 1}), i2 = vertex(c, n, {1, 1}), i3 = vertex(d, n, {1, 0});
        triangle(i0, i1, i2);
        triangle(i0, i2, i3);
    }
    void box(const Vec3& lo, const Vec3& hi) {
        const Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                           {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        quad(p[0], p[3], p[2], p[1]);  // -z
        quad(p[5], p[6], p[7], p[4]);  // +z
        quad(p[4], p[7], p[3], p[0]);  // -x
        quad(p[1], p[2], p[6], p[5]);  // +x
        quad(p[3], p[7], p[6], p[2]);  // +y
        quad(p[4], p[0], p[1], p[5]);  // -y
    }
    // A surface of revolution about y: profile points (radius, height) from bottom to top, with
    // smooth normals around and given normals along the profile.
    void lathe(const std::vector<Vec2>& profile, const std::vector<Vec2>& profile_normals, int segments) {
        auto first = static_cast<std::uint32_t>(m.vertices.size());
        const int rows = static_cast<int>(profile.size());
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * 3.14159265f * static_cast<float>(s) / static_cast<float>(segments);
            float cs = std::cos(a), sn = std::sin(a);
            for (int r = 0; r < rows; ++r) {
                Vec3 p(profile[r].x * cs, profile[r].y, profile[r].x * sn);
                Vec3 n(profile_normals[r].x * cs, profile_normals[r].y, profile_normals[r].x * sn);
                vertex(p, glm::normalize(n), {static_cast<float>(s) / static_cast<float>(segments),
                                             static_cast<float>(r) / static_cast<float>(rows - 1)});
            }
        }
        for (int s = 0; s < segments; ++s)
            for (int r = 0; r + 1 < rows; ++r) {
                auto a = first + static_cast<std::uint32_t>(s * rows + r), b = a + 1;
                auto c = a + static_cast<std::uint32_t>(rows), d = c + 1;
                triangle(a, b, d);
                triangle(a, d, c);
            }
    }
    // A flat disc at height y facing up (or down).
    void disc(float radius, float y, bool up, int segments) {
        Vec3 n(0, up ? 1.0f : -1.0f, 0);
        auto centre = vertex({0, y, 0}, n, {0.5f, 0.5f});
        auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * 3.14159265f * static_cast<float>(s) / static_cast<float>(segments);
            vertex({radius * std::cos(a), y, radius * std::sin(a)}, n,
                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int s = 0; s < segments; ++s) {
            auto a = first + static_cast<std::uint32_t>(s), b = a + 1;
            if (up) {
                triangle(centre, b, a);
            } else {
                triangle(centre, a, b);
            }
        }
    }
    Mesh done(const std::string& name) {
        m.name = name;
        m.recalculate_bounds();
        return std::move(m);
    }
};

Mesh make_box() {
    Builder b;
    b.box(Vec3(-0.5f), Vec3(0.5f));
    return b.done("Box");
}

// A square of side `size` facing up, cut into tiles so that what is worked out per corner (fog)
// still reads when it is scaled to a whole city's ground.
Mesh make_plane(float size, int tiles, const std::string& name) {
    Builder b;
    const float step = size / static_cast<float>(tiles), h = size * 0.5f;
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j) {
            float x0 = -h + step * static_cast<float>(i), z0 = -h + step * static_cast<float>(j);
            float x1 = x0 + step, z1 = z0 + step;
            b.quad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0});
        }
    return b.done(name);
}

Mesh make_quad() {
    Builder b;
    b.quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    return b.done("Quad");
}

Mesh make_cylinder(int segments) {
    Builder b;
    b.lathe({{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}}, segments);
    b.disc(0.5f, 1, true, segments);
    b.disc(0.5f, -1, false, segments);
    return b.done("Cylinder");
}

Mesh make_cone(int segments) {
    Builder b;
    // Slanted sides: the normal leans up by the slope of a radius 0.5, height 1 cone.
    Vec2 n = glm::normalize(Vec2(1, 0.5f));
    b.lathe({{0.5f, 0}, {0.0f, 1}}, {n, n}, segments);
    b.disc(0.5f, 0, false, segments);
    return b.done("Cone");
}

// A sphere of radius r whose two halves sit `stretch` apart (a capsule when stretch > 0).
Mesh make_round(float radius, float stretch, int segments, int half, const std::string& name) {
    Builder b;
    std::vector<Vec2> profile, normals;
    for (int k = 0; k <= 2 * half; ++k) {
        float a = -3.14159265f / 2 + 3.14159265f * static_cast<float>(k) / static_cast<float>(2 * half);
        Vec2 n(std::cos(a), std::sin(a));
        Vec2 p = n * radius;
        // The equator row appears twice when stretched: once for each half.
        if (k <= half) {
            profile.push_back({p.x, p.y - stretch});
            normals.push_back(n);
        }
        if (k >= half && (k > half || stretch > 0)) {
            profile.push_back({p.x, p.y + stretch});
            normals.push_back(n);
        }
    }
    b.lathe(profile, normals, segments);
    return b.done(name);
}

// A wheel turning about x: diameter 1, width 1, dark tyre, light hub with a bar across it so that
// turning reads on screen.
Mesh make_wheel(int segments) {
    Builder tyre;
    tyre.color = {0.09f, 0.09f, 0.1f, 0};
    tyre.lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1, 0}, {1, 0}}, segments);
    tyre.disc(0.5f, 0.5f, true, segments);
    tyre.disc(0.5f, -0.5f, false, segments);
    Mesh m = tyre.done("Wheel");
    Builder hub;
    hub.color = {0.78f, 0.78f, 0.8f, 0};
    hub.disc(0.3f, 0.51f, true, 10);
    hub.disc(0.3f, -0.51f, false, 10);
    hub.color = {0.25f, 0.25f, 0.27f, 0};
    hub.box({-0.06f, -0.52f, -0.28f}, {0.06f, 0.52f, 0.28f});
    Mesh h = hub.done("Hub");
    m.append(h, Mat4(1));
    // Turn the wheel's axis from y to x.
    Mesh out;
    out.append(m, glm::rotate(Mat4(1), 3.14159265f / 2, Vec3(0, 0, 1)));
    out.name = "Wheel";
    return out;
}

const Vec4 kAsphalt{0.24f, 0.25f, 0.27f, 0};
const Vec4 kSidewalk{0.63f, 0.62f, 0.6f, 0};
const Vec4 kMarking{0.92f, 0.92f, 0.86f, 0};
constexpr float kTile = 16, kRoadHalf = 5.5f, kCurb = 0.15f;

void slab(Mesh& m, const Vec3& lo, const Vec3& hi, const Vec4& colour) {
    static const Mesh box = make_box();
    Mat4 t = glm::translate(Mat4(1), (lo + hi) * 0.5f) * glm::scale(Mat4(1), hi - lo);
    m.append(box, t, colour);
}

// A 16 m tile of straight road along z: 11 m of asphalt, raised sidewalks on both sides, a dashed
// centre line and solid edge lines. Its top is at y = 0 (asphalt) and 0.15 (sidewalks).
Mesh make_road_straight() {
    Mesh m;
    const float h = kTile / 2;
    slab(m, {-kRoadHalf, -0.2f, -h}, {kRoadHalf, 0, h}, kAsphalt);
    slab(m, {-h, -0.2f, -h}, {-kRoadHalf, kCurb, h}, kSidewalk);
    slab(m, {kRoadHalf, -0.2f, -h}, {h, kCurb, h}, kSidewalk);
    for (float z : {-7.0f, 1.0f}) slab(m, {-0.1f, 0, z}, {0.1f, 0.01f, z + 3}, kMarking);
    for (float x : {-5.2f, 5.05f}) slab(m, {x, 0, -h}, {x + 0.15f, 0.01f, h}, kMarking);
    m.name = "RoadStraight";
    return m;
}

// A 16 m crossing: asphalt throughout, sidewalk corners and stop lines at each mouth.
Mesh make_road_crossing() {
    Mesh m;
    const float h = kTile / 2;
    slab(m, {-h, -0.2f, -h}, {h, 0, h}, kAsphalt);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            Vec3 a(sx * kRoadHalf, -0.2f, sz * kRoadHalf), b(sx * h, kCurb, sz * h);
            slab(m, glm::min(a, b), glm::max(a, b), kSidewalk);
        }
    for (int side = 0; side < 4; ++side) {
        Mat4 turn = glm::rotate(Mat4(1), 3.14159265f / 2 * static_cast<float>(side), Vec3(0, 1, 0));
        Mesh line;
        slab(line, {-kRoadHalf + 0.3f, 0, h - 0.6f}, {kRoadHalf - 0.3f, 0.01f, h - 0.2f}, kMarking);
        m.append(line, turn);
    }
    m.name = "RoadCrossing";
    return m;
}

// Each primitive as drawn near by and, coarser, far away (fewer segments round curves).
struct Maker {
    std::function<Mesh()> near, far;
};

const std::map<std::string, Maker, std::less<>>& primitive_makers() {
    static const std::map<std::string, Maker, std::less<>> makers{
        {"Box", {make_box, nullptr}},
        {"Plane", {[] { return make_plane(10, 16, "Plane"); }, nullptr}},
        {"Quad", {make_quad, nullptr}},
        {"Cylinder", {[] { return make_cylinder(12); }, [] { return make_cylinder(6); }}},
        {"Sphere", {[] { return make_round(0.5f, 0, 12, 4, "Sphere"); }, [] { return make_round(0.5f, 0, 6, 2, "Sphere"); }}},
        {"Capsule",
         {[] { return make_round(0.5f, 0.5f, 12, 4, "Capsule"); }, [] { return make_round(0.5f, 0.5f, 6, 2, "Capsule"); }}},
        {"Cone", {[] { return make_cone(12); }, [] { return make_cone(6); }}},
        {"Wheel", {[] { return make_wheel(14); }, [] { return make_wheel(6); }}},
        {"RoadStraight", {make_road_straight, nullptr}},
        {"RoadCrossing", {make_road_crossing, nullptr}},
    };
    return makers;
}

struct Library {
    std::map<std::string, MeshPtr, std::less<>> meshes;
    std::map<std::string, MeshPtr, std::less<>> far;
    std::set<std::string, std::less<>> missing;
};

Static<std::shared_ptr<Library>> g_library;

Library& library() {
    auto& lib = g_library.get();
    if (!lib) lib = std::make_shared<Library>();
    return *lib;
}

}  // namespace

const std::vector<std::string>& meshes::primitive_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, make] : primitive_makers()) out.push_back(name);
        return out;
    }();
    return names;
}

MeshPtr meshes::get(const std::string& name) {
    if (name.empty()) return nullptr;
    Library& lib = library();
    if (auto it = lib.meshes.find(name); it != lib.meshes.end()) return it->second;
    if (lib.missing.count(name)) return nullptr;
    MeshPtr out;
    if (auto it = primitive_makers().find(name); it != primitive_makers().end()) {
        out = std::make_shared<const Mesh>(it->second.near());
    } else if (auto model = models::get(name)) {
        out = model->rest_mesh;
    }
    if (!out) {
        log::warning("No mesh named " + name);
        lib.missing.insert(name);
        return nullptr;
    }
    lib.meshes.emplace(name, out);
    return out;
}

std::string meshes::add(const std::string& name, MeshPtr mesh) {
    Library& lib = library();
    auto taken = [&](const std::string& n) {
        return lib.meshes.count(n) || primitive_makers().count(n) || models::get(n);
    };
    std::string out = name;
    for (int n = 2; taken(out); ++n) out = name + " #" + std::to_string(n);
    lib.missing.erase(out);
    lib.meshes.emplace(out, mesh);
    lib.far.emplace(out, std::move(mesh));
    return out;
}

MeshPtr meshes::get_far(const std::string& name) {
    MeshPtr near = get(name);
    if (!near) return nullptr;
    Library& lib = library();
    if (auto it = lib.far.find(name); it != lib.far.end()) return it->second;
    MeshPtr out = near;
    if (auto it = primitive_makers().find(name); it != primitive_makers().end()) {
        if (it->second.far) out = std::make_shared<const Mesh>(it->second.far());
    } else if (auto model = models::get(name)) {
        out = model->far_mesh;
    }
    lib.far.emplace(name, out);
    return out;
}

}  // namespace engine
