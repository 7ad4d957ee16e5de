/*
 * Switches the shared statistics panel on with a page and off with the last such page.
 */
#include "game/ui/CarStatsShown.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "game/progress/StatsPanel.hpp"
#include "game/ui/PermenentUIPanelHandler.hpp"

ENGINE_COMPONENT(CarStatsShown)

namespace {

engine::GameObject* stats_panel() {
    auto* ui = PermenentUIPanelHandler::Instance();
    return ui && ui->carStatsPanel ? ui->carStatsPanel->game_object() : nullptr;
}

}  // namespace

void CarStatsShown::on_enable() {
    if (auto* panel = stats_panel()) panel->set_active(true);
}

void CarStatsShown::on_disable() {
    auto* panel = stats_panel();
    if (!panel) return;
    // When one page replaces another, the new one may be enabled before the old one is disabled;
    // hiding the panel then would take it from the new page.
    for (auto* page : engine::find_objects_of_type<CarStatsShown>())
        if (page != this && page->is_active_and_enabled()) return;
    panel->set_active(false);
}
