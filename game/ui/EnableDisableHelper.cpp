/*
 * Exposes the events of both components by field name, which is how the scene data reaches them.
 */
#include "game/ui/EnableDisableHelper.hpp"

#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(EnableDisableHelper)
ENGINE_COMPONENT(rateushelperEnableDisbale)

void EnableDisableHelper::describe(engine::Fields& f) {
    f("EnableWorks", EnableWorks);
    f("DisableWorks", DisableWorks);
}

void rateushelperEnableDisbale::describe(engine::Fields& f) {
    f("EnableWorks", EnableWorks);
    f("DisableWorks", DisableWorks);
}
