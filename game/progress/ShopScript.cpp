/*
 * Wires the shop's buttons to its panel. At start InitShop gives each usable button a listener
 * carrying that button's type, and a click then goes to ButtonClicked, which raises the shared
 * event and switches the panel.
 */
#include "game/progress/ShopScript.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progress/VantaSelectorManager.hpp"

ENGINE_COMPONENT(ShopButton)
ENGINE_COMPONENT(ShopScript)

void ShopButton::describe(engine::Fields& f) {
    f("shopBtnType", shopBtnType);
}

void ShopScript::ShopUI::describe(engine::Fields& f) {
    f("shopButtons", shopButtons);
    f("shopPanel", shopPanel);
    f("robotSelector", robotSelector);
}

void ShopScript::describe(engine::Fields& f) {
    f("shopUI", shopUI);
}

void ShopScript::start() {
    InitShop();
}

void ShopScript::InitShop() {
    for (const auto& shopButton : shopUI.shopButtons) {
        if (!shopButton) continue;
        auto* button = shopButton->get_component<engine::ui::Button>();
        if (!button) continue;
        // The type is copied when the listener is added, so later changes to shopBtnType have no
        // effect. Each InitShop call adds another listener.
        button->on_click.add_listener(
            [self = engine::Ref<ShopScript>(this), type = shopButton->shopBtnType] {
                if (self) self->ButtonClicked(type);
            });
    }
}

void ShopScript::ButtonClicked(ShopBtnType btnType) {
    // Raised before the panel test, so listeners hear of each click even when no panel is set.
    ShopButtonClickedEvent.raise(btnType);
    if (!shopUI.shopPanel) return;
    if (btnType == ShopBtnType::OPEN) shopUI.shopPanel->set_active(true);
    else if (btnType == ShopBtnType::CLOSE) shopUI.shopPanel->set_active(false);
}
