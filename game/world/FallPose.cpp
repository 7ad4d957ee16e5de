#include "game/world/FallPose.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

ENGINE_COMPONENT(FallPose)

namespace {

// Lying, the body's half thickness would sink into the ground about the feet: lifted by this much.
constexpr float kLyingLift = 0.15f;

}  // namespace

void FallPose::describe(engine::Fields& f) { f("GetUpSpeed", GetUpSpeed); }

void FallPose::awake() {
    animator = game_object()->get_component_in_parent<engine::Animator>();
    if (auto* a = animator.get()) subscription = a->state_changed.subscribe([this] { watching = true; });
    restRotation = transform()->local_rotation();
    restPosition = transform()->local_position();
}

void FallPose::on_enable() {
    watching = true;
}

void FallPose::on_destroy() {
    if (auto* a = animator.get()) a->state_changed.unsubscribe(subscription);
}

void FallPose::late_update() {
    if (!watching) return;
    const engine::Animator* a = animator.get();
    bool falling = false;
    if (!a || !a->is_active_and_enabled()) {
        tilt = 0;  // a dead or reused pedestrian stands at once
    } else {
        const std::string& state = a->current_state_name();
        const float fall = static_cast<float>(std::min(1.0, a->current_state_normalized_time()));
        falling = true;
        if (state == "FallFront")
            tilt = 90 * fall;
        else if (state == "FallBack")
            tilt = -90 * fall;
        else if (state == "LieFront")
            tilt = 90;
        else if (state == "LieBack")
            tilt = -90;
        else {
            falling = false;
            tilt = tilt > 0 ? std::max(0.0f, tilt - GetUpSpeed * engine::time::delta_time())
                            : std::min(0.0f, tilt + GetUpSpeed * engine::time::delta_time());
        }
    }
    // Standing in a state that is no fall, the pose below is the rest pose until the animator changes.
    if (!falling && tilt == 0) watching = false;
    // A standing body keeps its pose: writing the same pose again would only mark it (and what hangs
    // under it) as moved.
    engine::Transform* t = transform();
    const engine::Quat rotation = restRotation * engine::euler(tilt, 0, 0);
    const engine::Vec3 position = restPosition + engine::vec3::up * (kLyingLift * std::fabs(tilt) / 90);
    if (t->local_rotation() != rotation) t->set_local_rotation(rotation);
    if (t->local_position() != position) t->set_local_position(position);
}
