/*
 * Exposes the coin amount as a field and, if the object has a button, gives its click an empty
 * listener.
 */
#include "game/progress/AddCoinsButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Selectable.hpp"

ENGINE_COMPONENT(AddCoinsButton)

void AddCoinsButton::describe(engine::Fields& f) {
    f("coinsToAdd", coinsToAdd);
}

void AddCoinsButton::start() {
    if (auto* button = get_component<engine::ui::Button>()) button->on_click.add_listener([] {});
}
