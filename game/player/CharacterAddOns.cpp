/*
 * Small character components: one logs a landing on the Land message, another polls input and
 * latches a camera drag.
 */
#include "game/player/CharacterAddOns.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/input/Input.hpp"

ENGINE_COMPONENT(JumpAddOn)
ENGINE_COMPONENT(SprintAddOnVariant)
ENGINE_COMPONENT(TutorialTrackpad)
ENGINE_COMPONENT(CheckForSwipe)
ENGINE_COMPONENT(LocalCameraTarget)

void JumpAddOn::describe(engine::Fields& f) { f.message("Land", [this] { Land(); }); }

void JumpAddOn::Land() { engine::log::info("YOYO"); }

void SprintAddOnVariant::update() { (void)engine::input::button_held("Run"); }

void TutorialTrackpad::update() {
    // Both axes must pass 0.2 in the same frame and in the positive direction; once set, the flag
    // is not cleared here.
    if (!dragged_ && engine::input::axis("Mouse X") > 0.2f && engine::input::axis("Mouse Y") > 0.2f) dragged_ = true;
}
