#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

void Selectable::describe(Fields& f) {
    f("interactable", interactable_);
    f("targetGraphic", target_graphic_);
}

bool Selectable::is_interactable() const {
    return interactable_ && is_active_and_enabled() && group_state(game_object()).interactable;
}

void Button::describe(Fields& f) {
    Selectable::describe(f);
    f("onClick", on_click);
}

bool Button::click() {
    if (!is_interactable()) return false;
    on_click.invoke();
    return true;
}

void Button::on_pointer_click(const PointerEventData& data) {
    if (data.button == PointerButton::Left) click();
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::Button, "Button")
