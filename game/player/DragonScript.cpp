/*
 * Ties the dragon's active-player subscription to the time it is enabled, and drives animators
 * from two small actions, one setting a trigger and one switching the animator off.
 */
#include "game/player/DragonScript.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "game/core/PrefsMgr.hpp"
#include "game/player/ActivePlayerScript.hpp"

ENGINE_COMPONENT(DragonScript)
ENGINE_COMPONENT(FreezeAnimatorWhenWingsOpen)

void DragonScript::describe(engine::Fields& f) {
    f("animator", animator);
    f("weaponLauncher", weaponLauncher);
    f("isFiring", isFiring);
}

void DragonScript::on_enable() {
    // The handler captures this object, so the token must be kept for on_disable to end the
    // subscription before the component goes away.
    token_ = ActivePlayerScript::activePlayerEvent.subscribe([this](engine::Transform* t) { OnActivePlayer(t); });
}

void DragonScript::on_disable() { ActivePlayerScript::activePlayerEvent.unsubscribe(token_); }

void DragonScript::Fire() {
    if (engine::Animator* a = animator.get()) a->set_trigger(GlobalStringsContainer::DRAGONFIRE());
}

void FreezeAnimatorWhenWingsOpen::describe(engine::Fields& f) {
    f.message("WingsOpened", [this] { WingsOpened(); });
}

void FreezeAnimatorWhenWingsOpen::WingsOpened() {
    if (auto* a = game_object()->get_component<engine::Animator>()) a->set_enabled(false);
}
