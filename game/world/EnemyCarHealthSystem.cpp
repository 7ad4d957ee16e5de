/*
 * Wears an enemy car down through collisions with the player and TakeDamage messages. Both go
 * through Lose, which counts only while the car is under control and has health left, so OnDeath
 * runs once per life. OnDeath plays the effects and adds to a stored total, and Disable later
 * switches the object off and refills its health.
 */
#include "game/world/EnemyCarHealthSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/packages/vehicle/VehicleController.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/world/ContactTag.hpp"

void EnemyCarHealthSystem::start() {
    currentHealth = totalHealth;
    aus = get_component<engine::AudioSource>();
}

bool EnemyCarHealthSystem::UnderControl() const {
    auto* car = game_object()->get_component_in_parent<engine::VehicleController>();
    return car && car->under_control();
}

void EnemyCarHealthSystem::update() {
    if (sp) sp->set_active(!UnderControl());
    // A total of 0 would make the division below meaningless.
    if (slider && totalHealth != 0) {
        const float goal = currentHealth / totalHealth;
        const float t = 2 * engine::time::fixed_delta_time();
        // Closes part of the gap each frame: with a fixed step of 0.02 s, t is 0.04, and a bar at
        // 1 heading for 0.5 moves to 0.98.
        slider->set_fill_amount(slider->fill_amount() + (goal - slider->fill_amount()) * t);
    }
}

void EnemyCarHealthSystem::Lose(float amount) {
    if (!UnderControl() || currentHealth <= 0) return;
    currentHealth -= amount;
    if (currentHealth <= 0) OnDeath();
}

void EnemyCarHealthSystem::on_collision_enter(engine::Collision& collision) {
    // The player's body, whichever of its parts touched.
    if (!collision.collider && !collision.game_object) return;
    // The collider is preferred because it leads to the tag of the whole body; the object's own
    // tag is the fallback.
    const std::string& tag = collision.collider ? contact_tag(*collision.collider) : collision.game_object->tag();
    if (tag != Tags::Player) return;
    engine::log::info(tag);
    Lose(static_cast<float>(damage));
}

void EnemyCarHealthSystem::TakeDamage(int val) { Lose(static_cast<float>(val)); }

void EnemyCarHealthSystem::OnDeath() {
    if (particleDestroy) {
        auto* effect =
            engine::instantiate(particleDestroy.get(), transform()->position(), transform()->rotation());
        // Timed apart from the car, which is switched off sooner.
        engine::destroy(effect, 3);
    }
    if (aus) aus->play();
    engine::prefs::set_int(PrefKeys::KiloMeters, engine::prefs::get_int(PrefKeys::KiloMeters, 0) + 1000);
    // The wait gives the sound 1.2 s before its object goes off.
    invoke("Disable", 1.2, [this] { Disable(); });
}

void EnemyCarHealthSystem::Disable() {
    game_object()->set_active(false);
    // start does not run again on a later enable, so the refill happens here.
    currentHealth = totalHealth;
}

void EnemyCarHealthSystem::describe(engine::Fields& f) {
    f("totalHealth", totalHealth);
    f("currentHealth", currentHealth);
    f("damage", damage);
    f("slider", slider);
    f("particleDestroy", particleDestroy);
    f("reached", reached);
    f("aus", aus);
    f("sp", sp);
    f.message<int>("TakeDamage", [this](int val) { TakeDamage(val); });
}

ENGINE_COMPONENT(EnemyCarHealthSystem)
