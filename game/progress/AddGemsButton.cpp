/*
 * Exposes the gem amount as a field and, if the object has a button, gives its click an empty
 * listener.
 */
#include "game/progress/AddGemsButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Selectable.hpp"

ENGINE_COMPONENT(AddGemsButton)

void AddGemsButton::describe(engine::Fields& f) {
    f("gemsToAdd", gemsToAdd);
}

void AddGemsButton::start() {
    if (auto* button = get_component<engine::ui::Button>()) button->on_click.add_listener([] {});
}
