/*
 * Registers the three components and lists the described fields of two of them. The callback
 * tweenEnded is left out of the description, so it has to be set from code.
 */
#include "game/ui/VantaPanel.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/RectTransform.hpp"

ENGINE_COMPONENT(VantaPanel)
ENGINE_COMPONENT(VantaUserCommPanel)
ENGINE_COMPONENT(VantaUIEffects)

void VantaUserCommPanel::describe(engine::Fields& f) {
    f("heading", heading);
    f("content", content);
    f("myRect", myRect);
    f("outSidePosition", outSidePosition);
    f("insidePosition", insidePosition);
}

void VantaUIEffects::describe(engine::Fields& f) {
    f("playOnEnable", playOnEnable);
    f("isAnimating", isAnimating);
    f("inTween", inTween);
    f("outTween", outTween);
}
