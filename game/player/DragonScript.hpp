#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

// The dragon form: it follows the active-player broadcast (nothing to do on it yet) and can breathe
// fire through its animator's "FIRE" trigger.
class DragonScript : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> weaponLauncher;
    bool isFiring = false;

    void on_enable() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;

private:
    void OnActivePlayer(engine::Transform* /*player*/) {}
    void Fire();
    engine::Event<engine::Transform*>::Token token_ = 0;
};

// Lets the wings stay open: the end of the wings-open animation switches its animator off.
class FreezeAnimatorWhenWingsOpen : public engine::Behaviour {
public:
    void WingsOpened();
    void describe(engine::Fields& f) override;
};
