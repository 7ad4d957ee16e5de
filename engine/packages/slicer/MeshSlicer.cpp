#include "engine/packages/slicer/MeshSlicer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

ENGINE_COMPONENT(MeshSlicer)

namespace mesh_slicing {
namespace {

// Distances this close to the plane count as in it, so vertices on the cut are shared by both halves
// instead of making slivers.
constexpr float kOnPlane = 1e-5f;

// Where a polygon corner comes from: a vertex of the mesh, or the point where an edge crosses the plane.
struct Corner {
    bool crossing = false;
    std::uint32_t a = 0, b = 0;  // the vertex, or the edge's ends (ordered so the point is computed once)
    bool operator<(const Corner& o) const {
        return std::tie(crossing, a, b) < std::tie(o.crossing, o.a, o.b);
    }
};

// One half as it is built: the mesh, and where each corner went in it.
struct Half {
    const Mesh& source;
    Mesh mesh;
    std::map<Corner, std::uint32_t> placed;
    explicit Half(const Mesh& s) : source(s) {}

    // Attribute lists the source lacks stay empty in the half too.
    template <class V>
    bool has(const std::vector<V>& v) const {
        return v.size() == source.vertices.size();
    }

    std::uint32_t add(const Vec3& p, const Vec3& n, const Vec2& uv, const Vec4& color, float glow) {
        mesh.vertices.push_back(p);
        if (has(source.normals)) mesh.normals.push_back(n);
        if (has(source.uv)) mesh.uv.push_back(uv);
        if (has(source.colors)) mesh.colors.push_back(color);
        if (has(source.emission)) mesh.emission.push_back(glow);
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }

    std::uint32_t at(const Corner& c, const std::vector<float>& dist) {
        if (auto it = placed.find(c); it != placed.end()) return it->second;
        const Mesh& s = source;
        std::uint32_t out;
        if (!c.crossing) {
            out = add(s.vertices[c.a], has(s.normals) ? s.normals[c.a] : Vec3(0),
                      has(s.uv) ? s.uv[c.a] : Vec2(0), has(s.colors) ? s.colors[c.a] : Vec4(1),
                      has(s.emission) ? s.emission[c.a] : 0.0f);
        } else {
            const float t = dist[c.a] / (dist[c.a] - dist[c.b]);
            auto mix = [&](const auto& list) {
                using V = std::decay_t<decltype(list[0])>;
                if (list.size() != s.vertices.size()) return V{};
                return V(list[c.a] + (list[c.b] - list[c.a]) * t);
            };
            Vec3 n = mix(s.normals);
            if (glm::dot(n, n) > 0) n = glm::normalize(n);
            out = add(mix(s.vertices), n, mix(s.uv), has(s.colors) ? mix(s.colors) : Vec4(1),
                      has(s.emission) ? mix(s.emission) : 0.0f);
        }
        placed.emplace(c, out);
        return out;
    }
};

// Positions on the cut, rounded so the same point reached from different edges is one key.
using Key = std::array<long long, 3>;
Key key_of(const Vec3& p) {
    auto r = [](float x) { return static_cast<long long>(std::llround(static_cast<double>(x) * 1e5)); };
    return {r(p.x), r(p.y), r(p.z)};
}

bool lexically_before(const Vec3& a, const Vec3& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
}

// Triangulates one outline of the cut (a simple polygon in the plane) by cutting off ears, facing
// the way `facing` points. Outlines inside others (holes) are closed over like the rest.
void cap(std::vector<Vec3> loop, const Vec3& facing, std::vector<std::array<Vec3, 3>>& out) {
    if (loop.size() < 3) return;
    // A basis of the plane with u x v = facing: then counter-clockwise in (u, v) faces `facing`.
    Vec3 u =
        std::abs(facing.x) < 0.9f ? glm::cross(facing, Vec3(1, 0, 0)) : glm::cross(facing, Vec3(0, 1, 0));
    u = glm::normalize(u);
    const Vec3 v = glm::cross(facing, u);
    std::vector<Vec2> p;
    for (const Vec3& q : loop) p.emplace_back(glm::dot(q, u), glm::dot(q, v));
    double area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (area < 0) {
        std::reverse(loop.begin(), loop.end());
        std::reverse(p.begin(), p.end());
    }
    auto cross2 = [](const Vec2& o, const Vec2& a, const Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<std::size_t> idx(loop.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::size_t guard = 0;
    while (idx.size() > 3 && guard < idx.size() * idx.size() + 16) {
        ++guard;
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            const std::size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i],
                              ic = idx[(i + 1) % idx.size()];
            if (cross2(p[ia], p[ib], p[ic]) <= 0) continue;  // a reflex or flat corner is no ear
            bool inside = false;
            for (std::size_t j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (cross2(p[ia], p[ib], p[j]) >= 0 && cross2(p[ib], p[ic], p[j]) >= 0 &&
                    cross2(p[ic], p[ia], p[j]) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.push_back({loop[ia], loop[ib], loop[ic]});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // only flat or tangled corners left: close what remains as a fan
    }
    for (std::size_t i = 1; i + 1 < idx.size(); ++i)
        out.push_back({loop[idx[0]], loop[idx[i]], loop[idx[i + 1]]});
}

// Chains the cut's edges (each running the way the upper half's faces go round them) into outlines.
std::vector<std::vector<Vec3>> outlines(const std::vector<std::pair<Vec3, Vec3>>& edges) {
    std::map<std::pair<Key, Key>, std::size_t> directed;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        Key a = key_of(edges[i].first), b = key_of(edges[i].second);
        if (a == b) continue;
        // An edge met both ways is a fold of the surface lying in the plane, not part of the cut.
        if (auto back = directed.find({b, a}); back != directed.end()) {
            directed.erase(back);
            continue;
        }
        directed.emplace(std::make_pair(a, b), i);
    }
    std::multimap<Key, std::pair<Key, std::size_t>> from;
    for (const auto& [ends, i] : directed) from.emplace(ends.first, std::make_pair(ends.second, i));
    std::vector<std::vector<Vec3>> loops;
    while (!from.empty()) {
        auto it = from.begin();
        const Key start = it->first;
        std::vector<Vec3> loop;
        Key at = start;
        while (it != from.end()) {
            loop.push_back(edges[it->second.second].first);
            Key next = it->second.first;
            from.erase(it);
            at = next;
            if (at == start) break;
            it = from.find(at);
        }
        if (loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

}  // namespace

bool cut(const Mesh& mesh, const Vec3& point, const Vec3& normal, Mesh& upper, Mesh& lower) {
    if (glm::dot(normal, normal) <= 0 || mesh.vertices.empty()) return false;
    const Vec3 n = glm::normalize(normal);
    std::vector<float> dist(mesh.vertices.size());
    bool above = false, below = false;
    for (std::size_t i = 0; i < dist.size(); ++i) {
        float d = glm::dot(mesh.vertices[i] - point, n);
        if (std::abs(d) <= kOnPlane) d = 0;
        dist[i] = d;
        above |= d > 0;
        below |= d < 0;
    }
    if (!above || !below) return false;

    Half up(mesh), down(mesh);
    std::vector<std::pair<Vec3, Vec3>> cut_edges;
    auto crossing = [&](std::uint32_t i, std::uint32_t j) {
        if (lexically_before(mesh.vertices[j], mesh.vertices[i])) std::swap(i, j);
        return Corner{true, i, j};
    };
    const std::size_t count = mesh.triangles.size() / 3 * 3;
    for (std::size_t t = 0; t < count; t += 3) {
        const std::uint32_t tri[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
        if (tri[0] >= dist.size() || tri[1] >= dist.size() || tri[2] >= dist.size()) continue;
        const float d[3] = {dist[tri[0]], dist[tri[1]], dist[tri[2]]};
        if (d[0] == 0 && d[1] == 0 && d[2] == 0) {
            // A face lying in the plane stays with the half it covers.
            const Vec3& a = mesh.vertices[tri[0]];
            const float facing =
                glm::dot(glm::cross(mesh.vertices[tri[1]] - a, mesh.vertices[tri[2]] - a), n);
            Half& h = facing > 0 ? down : up;
            for (std::uint32_t i : tri) h.mesh.triangles.push_back(h.at(Corner{false, i, 0}, dist));
            continue;
        }
        for (int side : {1, -1}) {
            Half& h = side > 0 ? up : down;
            std::vector<Corner> poly;
            std::vector<bool> on_plane;
            for (int k = 0; k < 3; ++k) {
                const int l = (k + 1) % 3;
                const float dk = d[k] * static_cast<float>(side), dl = d[l] * static_cast<float>(side);
                if (dk >= 0) {
                    poly.push_back(Corner{false, tri[k], 0});
                    on_plane.push_back(dk == 0);
                }
                if ((dk > 0 && dl < 0) || (dk < 0 && dl > 0)) {
                    poly.push_back(crossing(tri[k], tri[l]));
                    on_plane.push_back(true);
                }
            }
            if (poly.size() < 3) continue;
            std::vector<std::uint32_t> placed;
            for (const Corner& c : poly) placed.push_back(h.at(c, dist));
            for (std::size_t k = 1; k + 1 < placed.size(); ++k) {
                h.mesh.triangles.push_back(placed[0]);
                h.mesh.triangles.push_back(placed[k]);
                h.mesh.triangles.push_back(placed[k + 1]);
            }
            if (side > 0) {
                for (std::size_t k = 0; k < poly.size(); ++k) {
                    const std::size_t l = (k + 1) % poly.size();
                    if (on_plane[k] && on_plane[l])
                        cut_edges.emplace_back(h.mesh.vertices[placed[k]], h.mesh.vertices[placed[l]]);
                }
            }
        }
    }

    // Close both halves over the cut: the upper half's new face looks against the normal, the lower's along
    // it.
    std::vector<std::array<Vec3, 3>> up_faces, down_faces;
    for (const auto& loop : outlines(cut_edges)) {
        cap(loop, -n, up_faces);
        cap(loop, n, down_faces);
    }
    auto close = [&](Half& h, const std::vector<std::array<Vec3, 3>>& faces, const Vec3& facing) {
        for (const auto& f : faces)
            for (const Vec3& p : f) h.mesh.triangles.push_back(h.add(p, facing, Vec2(0), Vec4(1), 0.0f));
    };
    close(up, up_faces, -n);
    close(down, down_faces, n);

    upper = std::move(up.mesh);
    lower = std::move(down.mesh);
    upper.name = mesh.name;
    lower.name = mesh.name;
    upper.recalculate_bounds();
    lower.recalculate_bounds();
    return true;
}

float volume(const Mesh& mesh) {
    double v = 0;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const Vec3& a = mesh.vertices[mesh.triangles[t]];
        const Vec3& b = mesh.vertices[mesh.triangles[t + 1]];
        const Vec3& c = mesh.vertices[mesh.triangles[t + 2]];
        v += static_cast<double>(glm::dot(a, glm::cross(b, c)));
    }
    return static_cast<float>(v / 6.0);
}

}  // namespace mesh_slicing

MeshSlicer::Halves MeshSlicer::slice(GameObject* target) const {
    return slice(target, transform()->position(), transform()->up());
}

namespace {

// The mesh carried through a matrix: positions, normals (by its inverse transpose) and, when the
// matrix mirrors, the winding turned back so fronts stay in front.
Mesh carried(Mesh mesh, const Mat4& m) {
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (Vec3& v : mesh.vertices) v = Vec3(m * Vec4(v, 1));
    for (Vec3& n : mesh.normals) {
        n = nm * n;
        if (glm::dot(n, n) > 0) n = glm::normalize(n);
    }
    if (glm::determinant(glm::mat3(m)) < 0)
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
            std::swap(mesh.triangles[t + 1], mesh.triangles[t + 2]);
    mesh.recalculate_bounds();
    return mesh;
}

}  // namespace

MeshSlicer::Halves MeshSlicer::slice(GameObject* target, const Vec3& point, const Vec3& normal) {
    if (!target || glm::dot(normal, normal) <= 0) return {};
    auto* renderer = target->get_component<MeshRenderer>();
    MeshPtr mesh = renderer ? meshes::get(renderer->mesh) : nullptr;
    if (!mesh) {
        log::warning("Nothing to slice on " + target->name() + ": it has no mesh");
        return {};
    }
    const Mat4 to_world = target->transform()->local_to_world();
    const Vec3 local_point = Vec3(glm::inverse(to_world) * Vec4(point, 1));
    const Vec3 local_normal = glm::transpose(glm::mat3(to_world)) * normal;
    Mesh parts[2];
    if (!mesh_slicing::cut(*mesh, local_point, local_normal, parts[0], parts[1])) return {};

    // Each half stands in a frame whose up is the plane's normal, its origin (the body's centre of
    // mass) in the middle of the piece and its scale 1, the cut object's pose and scale carried into
    // the mesh. Its box collider is then the piece's box in that frame, which ends at the plane: the
    // two boxes meet there without overlapping, so the halves do not push each other apart.
    const Vec3 n = glm::normalize(normal);
    const Vec3 side = std::abs(n.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    const Quat frame = look_rotation(glm::normalize(glm::cross(side, n)), n);
    const Mat4 into_frame = glm::mat4_cast(glm::inverse(frame)) * to_world;

    const float volumes[2] = {std::abs(mesh_slicing::volume(parts[0])),
                              std::abs(mesh_slicing::volume(parts[1]))};
    const float total = volumes[0] + volumes[1];
    auto* body = target->get_component<Rigidbody>();
    const float mass = body ? body->mass : 1.0f;
    const char* names[2] = {" (upper)", " (lower)"};
    Ref<GameObject> made[2];
    for (int i = 0; i < 2; ++i) {
        Mesh piece = carried(std::move(parts[i]), into_frame);
        const Vec3 middle = piece.bounds.center;
        piece = carried(std::move(piece), glm::translate(Mat4(1), -middle));
        GameObject* half = GameObject::create(target->name() + names[i]);
        half->set_tag(target->tag());
        half->set_layer(target->layer());
        half->transform()->set_position_and_rotation(frame * middle, frame);
        const Bounds box = piece.bounds;
        auto drawn = std::make_shared<const Mesh>(std::move(piece));
        auto* r = half->add_component<MeshRenderer>();
        r->mesh = meshes::add(renderer->mesh + names[i], drawn);
        r->materials = renderer->materials;
        r->local_bounds = box;
        auto* collider = half->add_component<BoxCollider>();
        collider->center = box.center;
        collider->size = glm::max(box.size(), Vec3(0.01f));
        auto* rb = half->add_component<Rigidbody>();
        rb->mass = std::max(mass * (total > 0 ? volumes[i] / total : 0.5f), 1e-3f);
        if (body) {
            rb->use_gravity = body->use_gravity;
            rb->set_velocity(body->velocity());
            rb->set_angular_velocity(body->angular_velocity());
        }
        made[i] = half;
    }
    target->set_active(false);
    return {made[0], made[1]};
}

}  // namespace engine
