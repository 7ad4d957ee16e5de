/*
 * Sets the bar's horizontal scale to 0 on each enable, with the other two at 1.
 */
#include "game/ui/Filler.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"

ENGINE_COMPONENT(Filler)

void Filler::describe(engine::Fields& f) {
    f("FillBar", FillBar);
}

void Filler::on_enable() {
    if (FillBar) FillBar->transform()->set_local_scale({0, 1, 1});
}
