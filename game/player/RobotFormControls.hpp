#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class CharacterController;
enum class CharacterForm;
class Transform;
}  // namespace engine

// Shows `controls` (the special-attack buttons) only while the player's character is in robot form:
// the vehicle form has no such attacks. It follows the active-player announcement to the character
// that is now played (the character controller on the announced object or above it) and that
// character's form changes; when it is enabled it shows what the followed character's form asks.
class RobotFormControls : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> controls;
    engine::Ref<engine::CharacterController> character;  // the scene's player; the announcement replaces it

    void describe(engine::Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    void follow(engine::CharacterController* next);
    void stopFollowing();
    void show(engine::CharacterForm form);

    engine::Event<engine::Transform*>::Token playerToken_ = 0;
    engine::Ref<engine::CharacterController> followed_;
    engine::Event<engine::CharacterForm>::Token formToken_ = 0;
};
