/*
 * Keeps a shared list of enabled raycasters, joined in on_enable and left in on_disable, from
 * which object_at casts one ray per active camera and returns the object of the closest hit.
 */
#include "engine/packages/controls/PhysicsRaycaster.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Statics.hpp"
#include "engine/media/Camera.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"

namespace engine {
namespace {
Static<std::vector<PhysicsRaycaster*>> g_raycasters;
}  // namespace

ENGINE_COMPONENT(PhysicsRaycaster)

void PhysicsRaycaster::describe(Fields& f) {
    f("eventMask", eventMask);
}

void PhysicsRaycaster::on_enable() {
    auto& list = g_raycasters.get();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void PhysicsRaycaster::on_disable() {
    std::erase(g_raycasters.get(), this);
}

GameObject* PhysicsRaycaster::object_at(const Vec2& point) {
    GameObject* best = nullptr;
    float nearest = physics::infinity;
    for (PhysicsRaycaster* r : g_raycasters.get()) {
        auto* cam = r->get_component<Camera>();
        if (!cam || !cam->is_active_and_enabled()) continue;
        const Ray ray = cam->screen_point_to_ray(point);
        // A layer must be in all three masks; the default eventMask of -1 has every bit set and
        // leaves the choice to the other two.
        const auto mask = static_cast<std::uint32_t>(r->eventMask & cam->culling_mask) & physics::default_raycast_layers;
        auto hit = physics::raycast(ray.origin, ray.direction, cam->far_clip_plane, mask);
        // Each distance counts from that camera's own ray origin; on a tie the raycaster enabled
        // earlier wins.
        if (hit && hit->collider && hit->distance < nearest) {
            nearest = hit->distance;
            best = hit->collider->game_object();
        }
    }
    return best;
}

}  // namespace engine
