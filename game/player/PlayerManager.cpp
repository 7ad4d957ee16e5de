#include "game/player/PlayerManager.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/Camera.hpp"
#include "engine/packages/minimap/Minimap.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/RouteGuidance.hpp"
#include "game/core/SceneInstance.hpp"

ENGINE_COMPONENT(PlayerManager)

namespace {

// Shortest signed turn from `current` to `target`, in degrees (-180 to 180].
float delta_angle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

void place(engine::Transform* to, engine::Transform* of, float raise) {
    if (!to || !of) return;
    const engine::Vec3 own = to->local_euler_angles();
    to->set_position(of->position() + engine::Vec3(0, raise, 0));
    to->set_rotation(engine::euler(own.x, of->local_euler_angles().y, own.z));
}

}  // namespace

void PlayerManager::describe(engine::Fields& f) {
    f("pathFinder", pathFinder);
    f("animalController", animalController);
    f("animals", animals);
    f("animalStuff", animalStuff);
    f("minimapPlayer", minimapPlayer);
    f("transformationParticles", transformationParticles);
    f("contollerCamera", contollerCamera);
    f("map", map);
}

void PlayerManager::awake() {
    scene_instance::last_wins(instance.get(), this);
    // The city below the player folder finds the character through this slot.
    PlayerLocation::instance = this;
}

void PlayerManager::on_enable() {
    engine::time::set_time_scale(1);
    setAccurateAnimal();
}

void PlayerManager::DisableAnimal() {
    for (auto& stuff : animalStuff)
        if (stuff) stuff->set_active(false);
    if (animalController) animalController->set_active(false);
}

void PlayerManager::DisableAllPlayers() {
    DisableAnimal();
    if (minimapPlayer) minimapPlayer->set_active(false);
}

void PlayerManager::EnableAnimalStuff() {
    for (auto& stuff : animalStuff)
        if (stuff) stuff->set_active(true);
    StepClearOfTraffic();
}

namespace {

// Something solid other than the player fills the room a standing robot takes at `feet` (from
// 0.2 m over the ground to 2.4 m up): with `bodies_only`, only what moves (cars, walkers).
bool room_taken(const engine::Vec3& feet, const engine::Transform& player, bool bodies_only) {
    for (auto* c : engine::physics::overlap_sphere(feet + engine::Vec3(0, 1.3f, 0), 1.1f,
                                                    engine::physics::all_layers, false)) {
        if (c->transform() == &player || c->transform()->is_child_of(&player)) continue;
        if (bodies_only && !c->attached_rigidbody()) continue;
        return true;
    }
    return false;
}

}  // namespace

void PlayerManager::StepClearOfTraffic() {
    engine::GameObject* character = animalController.get();
    if (!character || !character->active_in_hierarchy()) return;
    engine::Transform* t = character->transform();
    const engine::Vec3 feet = t->position();
    if (!room_taken(feet, *t, true)) return;
    // The nearest clear place: rings 1.5 m apart, eight directions each, the right-hand side first.
    const engine::Vec3 right = t->right();
    for (int ring = 1; ring <= 7; ++ring)
        for (int k = 0; k < 8; ++k) {
            const float turn = static_cast<float>(k) * 45.0f;
            const engine::Vec3 place = feet + (engine::angle_axis(turn, engine::vec3::up) * right) * (1.0f + 1.5f * static_cast<float>(ring));
            if (room_taken(place, *t, false)) continue;
            t->set_position(place);
            if (auto* body = character->get_component<engine::Rigidbody>()) body->set_velocity({0, 0, 0});
            return;
        }
}

void PlayerManager::LookAtTarget() {
    if (!pathFinder || !pathFinder->target || !animalController) return;
    engine::Transform* self = animalController->transform();
    engine::Vec3 point = pathFinder->target->position();
    point.y = self->position().y;
    // Straight above or below there is no heading to turn to.
    if (engine::distance(point, self->position()) < 1e-4f) return;
    self->look_at(point);
}

void PlayerManager::SetPositionRotation(engine::Transform* to, engine::Transform* of) { place(to, of, 0); }

void PlayerManager::SetCarPositionAndRotation(engine::Transform* to, engine::Transform* of) { place(to, of, 1); }

float PlayerManager::ClampAngle(float angle, float min, float max) {
    auto outside = [&](float a) { return a < min || a > max; };
    auto nearer_end = [&](float a) {
        return std::fabs(delta_angle(a, min)) < std::fabs(delta_angle(a, max)) ? min : max;
    };
    if (min < 0 && max > 0 && outside(angle)) {
        angle -= 360;
        if (outside(angle)) return nearer_end(angle);
    } else if (min > 0 && outside(angle)) {
        angle += 360;
        if (outside(angle)) return nearer_end(angle);
    }
    return engine::clamp(angle, min, max);
}

void PlayerManager::setAccurateAnimal() {
    if (animals.empty() || !animals[0]) return;
    animals[0]->set_active(true);
    animals[0]->transform()->set_as_first_sibling();
}

void PlayerManager::ResetMiniMapPlayer() {
    if (!minimapPlayer) return;
    // The marker is handed (x 270, y 0, z -90, w 0); as a rotation that is its direction, a half
    // turn about the axis (3, 0, -1).
    minimapPlayer->transform()->set_local_rotation(glm::normalize(engine::Quat(0, 270, 0, -90)));
}
