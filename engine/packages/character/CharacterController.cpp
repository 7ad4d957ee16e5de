#include "engine/packages/character/CharacterController.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/packages/character/GroundProbe.hpp"
#include "engine/packages/vehicle/VehicleController.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

ENGINE_COMPONENT(CharacterController)
ENGINE_COMPONENT(CharacterTag)

namespace {

// The ground probe starts this far above the feet, so a foot sunk into the ground by the contact
// margin still finds it.
constexpr float kProbeLift = 0.3f;
// Falling or rising faster than this, the ground under the feet is not a place to come back to.
constexpr float kSafeVerticalSpeed = 1.0f;

Quat yaw_of(const Quat& q) {
    Vec3 f = q * vec3::forward;
    f.y = 0;
    if (glm::dot(f, f) < 1e-6f) return identity_rotation();
    return look_rotation(normalized(f));
}

}  // namespace

void CharacterController::describe(Fields& f) {
    f("form", form);
    f("robot", robot);
    f("vehicle", vehicle);
    f("transformationEffect", transformation_effect);
    f("robotMass", robot_mass);
    f("vehicleMass", vehicle_mass);
    f("walkSpeed", walk_speed);
    f("runSpeed", run_speed);
    f("groundAcceleration", ground_acceleration);
    f("airControl", air_control);
    f("turnSpeed", turn_speed);
    f("jumpSpeed", jump_speed);
    f("groundProbe", ground_probe);
    f("moveReference", move_reference);
    f("attackDuration", attack_duration);
    f("modeDuration", mode_duration);
    f("attackVolume", attack_volume);
    f("maxHealth", max_health);
    f("health", health);
    f("respawnDelay", respawn_delay);
    f("fallLimit", fall_limit);
    f("playerControlled", player_controlled);
    f.message<int>("ApplyDamage", [this](int amount) { apply_damage(amount); });
}

Rigidbody* CharacterController::body() const { return get_component<Rigidbody>(); }

VehicleController* CharacterController::vehicle_controller() const {
    return vehicle ? vehicle->get_component_in_children<VehicleController>(true) : nullptr;
}

void CharacterController::awake() {
    safe_place_ = transform()->position();
    apply_form(false);
    if (attack_volume) attack_volume->set_active(false);
}

void CharacterController::on_disable() {
    if (mode_ != 0) end_mode();
    jump_queued_ = false;
    input = {};
}

void CharacterController::apply_form(bool effect) {
    const bool driving = form == CharacterForm::Vehicle;
    if (robot) robot->set_active(!driving);
    if (vehicle) vehicle->set_active(driving);
    if (Rigidbody* rb = body()) {
        rb->mass = driving ? vehicle_mass : robot_mass;
        // On foot the body stays upright and turns only by the controller; a car pitches and rolls
        // on its springs.
        rb->constraints = driving ? RigidbodyConstraints::None : RigidbodyConstraints::FreezeRotation;
        rb->set_angular_velocity(vec3::zero);
    }
    if (effect && transformation_effect) {
        // An effect of the character's own moves with it; one elsewhere in the scene comes here.
        Transform* fx = transformation_effect->transform();
        if (!fx->is_child_of(transform())) fx->set_position(transform()->position());
        transformation_effect->set_active(false);
        transformation_effect->set_active(true);
    }
}

bool CharacterController::set_form(CharacterForm f) {
    if (f == form || dead_) return false;
    if (mode_ != 0) end_mode();
    form = f;
    // Same place, same heading, upright: the new form stands where the old one was.
    Transform& t = *transform();
    t.set_rotation(yaw_of(t.rotation()));
    if (Rigidbody* rb = body(); rb && f == CharacterForm::Robot) {
        Vec3 v = rb->velocity();
        const Vec3 flat{v.x, 0, v.z};
        if (magnitude(flat) > run_speed) v = normalized(flat) * run_speed + Vec3(0, v.y, 0);
        rb->set_velocity(v);
    }
    if (VehicleController* car = vehicle_controller()) {
        car->throttle = car->steering = car->brake = car->boost = 0;
    }
    apply_form(true);
    form_changed.raise(form);
    return true;
}

bool CharacterController::activate_mode(int mode) {
    if (dead_ || mode_ != 0 || form != CharacterForm::Robot || mode == 0) return false;
    mode_ = mode;
    mode_left_ = mode == attack_mode ? attack_duration : mode_duration;
    if (mode == attack_mode) {
        if (attack_volume) attack_volume->set_active(true);
        // The attack animation is the controller's "Attack" trigger where the scene's state machine has
        // one; a machine that animates attacks its own way (the game's robot punches through its
        // combat) is left alone rather than asked for a parameter it lacks.
        Animator* anim = game_object()->get_component_in_children<Animator>();
        if (anim && (anim->controller.parameters.empty() || anim->has_parameter("Attack")))
            anim->set_trigger("Attack");
    }
    mode_started.raise(mode);
    return true;
}

void CharacterController::end_mode() {
    const int ended = std::exchange(mode_, 0);
    mode_left_ = 0;
    if (ended == attack_mode && attack_volume) attack_volume->set_active(false);
    mode_ended.raise(ended);
}

void CharacterController::apply_damage(int amount) {
    // Negative amounts would heal through a damage message; nothing sends them on purpose.
    if (dead_ || amount <= 0) return;
    health = std::max(0.0f, health - static_cast<float>(amount));
    damaged.raise(amount);
    if (health <= 0) die();
}

void CharacterController::die() {
    if (dead_) return;
    dead_ = true;
    health = 0;
    if (mode_ != 0) end_mode();
    jump_queued_ = false;
    if (Rigidbody* rb = body()) {
        rb->set_velocity(vec3::zero);
        rb->set_angular_velocity(vec3::zero);
        rb->is_kinematic = true;
    }
    died.raise();
    invoke("Respawn", respawn_delay, [this] { respawn(); });
}

void CharacterController::respawn() {
    cancel_invoke("Respawn");
    dead_ = false;
    health = max_health;
    Transform& t = *transform();
    t.set_position(safe_place_);
    t.set_rotation(yaw_of(t.rotation()));
    if (Rigidbody* rb = body()) {
        rb->is_kinematic = false;
        rb->set_velocity(vec3::zero);
        rb->set_angular_velocity(vec3::zero);
        rb->wake_up();
    }
    respawned.raise();
}

void CharacterController::update() {
    if (player_controlled) poll_input();
    CharacterInput in = std::exchange(input, CharacterInput{input.move, input.sprint, input.brake});
    if (mode_ != 0) {
        mode_left_ -= time::delta_time();
        if (mode_left_ <= 0) end_mode();
    }
    if (dead_) return;
    if (in.transform) toggle_form();
    if (form == CharacterForm::Robot) {
        if (in.jump) jump_queued_ = true;
        if (in.attack) activate_mode(attack_mode);
    } else {
        drive(in);
    }
}

void CharacterController::drive(const CharacterInput& in) {
    VehicleController* car = vehicle_controller();
    if (!car) return;
    car->throttle = clamp(in.move.y, -1.0f, 1.0f);
    car->steering = clamp(in.move.x, -1.0f, 1.0f);
    car->brake = in.brake ? 1.0f : 0.0f;
    car->boost = in.sprint ? 2.0f : 0.0f;
}

Vec3 CharacterController::move_direction() const {
    Vec2 m = input.move;
    if (glm::dot(m, m) > 1) m = glm::normalize(m);
    Vec3 fwd = vec3::forward;
    if (move_reference) {
        fwd = move_reference->forward();
        fwd.y = 0;
        fwd = glm::dot(fwd, fwd) > 1e-6f ? normalized(fwd) : vec3::forward;
    }
    const Vec3 right = glm::cross(vec3::up, fwd);
    return fwd * m.y + right * m.x;
}

void CharacterController::fixed_update() {
    Rigidbody* rb = body();
    if (!rb || dead_ || !rb->in_world()) return;
    if (transform()->position().y < fall_limit) {
        health = 0;
        die();
        return;
    }
    const float dt = time::fixed_delta_time();
    const Vec3 feet = transform()->position();
    auto ground = probe_ground(feet + vec3::up * kProbeLift, vec3::down, kProbeLift + ground_probe, rb);
    grounded_ = ground.has_value();
    // Only solid, unmoving ground is a place to come back to: not a car roof, not mid-jump.
    if (ground && !ground->rigidbody && std::fabs(rb->velocity().y) < kSafeVerticalSpeed) safe_place_ = feet;
    if (form == CharacterForm::Robot) move_on_foot(*rb, dt);
}

void CharacterController::move_on_foot(Rigidbody& rb, float dt) {
    const Vec3 dir = move_direction();
    // An attack on the ground roots the character to the spot.
    const bool rooted = mode_ == attack_mode && grounded_;
    const float speed = rooted ? 0.0f : (input.sprint ? run_speed : walk_speed);
    Vec3 v = rb.velocity();
    const Vec3 flat{v.x, 0, v.z};
    const float accel = ground_acceleration * (grounded_ ? 1.0f : air_control);
    const Vec3 next = move_towards(flat, dir * speed, accel * dt);
    v.x = next.x;
    v.z = next.z;
    if (jump_queued_) {
        jump_queued_ = false;
        if (grounded_ && !rooted) v.y = jump_speed;
    }
    rb.set_velocity(v);
    if (glm::dot(dir, dir) > 1e-4f && !rooted) {
        Transform& t = *transform();
        const Quat want = look_rotation(normalized(dir));
        const float a = angle(t.rotation(), want);
        const float step = turn_speed * dt;
        t.set_rotation(a <= step ? want : slerp(t.rotation(), want, step / a));
        rb.wake_up();
    }
}

void CharacterController::poll_input() {
    namespace in = engine::input;
    input.move = {in::axis("Horizontal"), in::axis("Vertical")};
    input.sprint = in::button_held("Run");
    // Space jumps on foot and is the handbrake at the wheel.
    input.brake = form == CharacterForm::Vehicle && in::button_held("Jump");
    // Presses add to what a script asked for this frame; they are taken in update().
    input.jump = input.jump || in::button_down("Jump");
    input.transform = input.transform || in::button_down("Transform");
    input.attack = input.attack || in::button_down("MeeleButton");
}

}  // namespace engine
