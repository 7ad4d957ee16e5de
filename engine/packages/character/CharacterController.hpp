#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class GameObject;
class Rigidbody;
class Transform;
class VehicleController;

enum class CharacterForm { Robot = 0, Vehicle = 1 };

// What drives a character this frame. Held controls are levels; jump, transform and attack are
// presses, taken once by the controller.
struct CharacterInput {
    Vec2 move{0, 0};  // x right, y forward, each -1 to 1
    bool sprint = false;  // run on foot, boost when driving
    bool brake = false;   // the handbrake when driving
    bool jump = false;
    bool transform = false;
    bool attack = false;
};

// The player's character: one physics body (on this object, its origin at the feet) with two forms,
// each a child object set up in the scene. The robot form walks, runs and jumps on its capsule; the
// vehicle form carries a VehicleController that this controller drives from the same input. Only
// the active form's object is active, so its colliders are the body's shape.
//
// Modes are numbered actions that run for a while (1001 is the attack); health is lowered by the
// "ApplyDamage" message; at 0 the character dies and comes back after respawn_delay at the last
// place it stood on solid ground, with full health.
class CharacterController : public Behaviour {
public:
    static constexpr int attack_mode = 1001;

    // Forms (children of this object) and the effect shown when the form changes.
    CharacterForm form = CharacterForm::Robot;
    Ref<GameObject> robot;
    Ref<GameObject> vehicle;
    Ref<GameObject> transformation_effect;
    float robot_mass = 300;
    float vehicle_mass = 1200;

    // On foot, in metres and seconds.
    float walk_speed = 4;
    float run_speed = 9;
    float ground_acceleration = 40;
    float air_control = 0.3f;  // share of the acceleration left in the air
    float turn_speed = 540;     // degrees per second
    float jump_speed = 7;
    float ground_probe = 0.25f;  // how far below the feet still counts as standing
    // Moves are read relative to this transform's heading (the camera); world axes without it.
    Ref<Transform> move_reference;

    // Modes: 1001 runs attack_duration seconds with attack_volume active; others mode_duration.
    float attack_duration = 0.8f;
    float mode_duration = 1.0f;
    Ref<GameObject> attack_volume;

    // Stats.
    float max_health = 1000;
    float health = 1000;
    float respawn_delay = 3;
    float fall_limit = -40;  // falling below this height counts as a death

    // Read from the input layer every frame when set; otherwise whoever drives writes `input`.
    bool player_controlled = true;
    CharacterInput input;

    Event<CharacterForm> form_changed;
    Event<int> mode_started;
    Event<int> mode_ended;
    Event<int> damaged;
    Event<> died;
    Event<> respawned;

    // Changes form where the character stands; false when it already has it or is dead.
    bool set_form(CharacterForm f);
    bool toggle_form() { return set_form(form == CharacterForm::Robot ? CharacterForm::Vehicle : CharacterForm::Robot); }
    // Starts a mode; false while dead, driving, or another mode runs (it is not restarted).
    bool activate_mode(int mode);
    int current_mode() const { return mode_; }  // 0: none
    bool mode_active(int mode) const { return mode_ != 0 && mode_ == mode; }
    void apply_damage(int amount);
    void respawn();

    bool dead() const { return dead_; }
    bool grounded() const { return grounded_; }
    const Vec3& safe_place() const { return safe_place_; }
    Rigidbody* body() const;
    VehicleController* vehicle_controller() const;

    void describe(Fields& f) override;
    void awake() override;
    void on_disable() override;
    void update() override;
    void fixed_update() override;

private:
    void poll_input();
    void apply_form(bool effect);
    void move_on_foot(Rigidbody& rb, float dt);
    void drive(const CharacterInput& in);
    void end_mode();
    void die();
    Vec3 move_direction() const;

    int mode_ = 0;
    float mode_left_ = 0;
    bool dead_ = false;
    bool grounded_ = false;
    bool jump_queued_ = false;
    Vec3 safe_place_{0, 0, 0};
};

// Marks the player's character: triggers that wait for the player look for it on the body that
// enters or its ancestors.
class CharacterTag : public Behaviour {};

}  // namespace engine
