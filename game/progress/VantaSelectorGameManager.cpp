/*
 * Keeps a copy of the selected character on the main screen. SelectedCharacter removes the first
 * child, instantiates the given item under this transform, centres it on PosInMainScreen and
 * records it in ItemSelected. update turns that copy while TurnTable is set, and
 * destroyCurrentlySelectedItem removes it when the player goes back to the selection.
 */
#include "game/progress/VantaSelectorGameManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "game/progress/VantaItem.hpp"

ENGINE_COMPONENT(VantaSelectorGameManager)

void VantaSelectorGameManager::describe(engine::Fields& f) {
    f("Level", Level);
    f("PosInMainScreen", PosInMainScreen);
    f("ItemSelected", ItemSelected);
    f("TurnTable", TurnTable);
    f("Speed", Speed);
}

void VantaSelectorGameManager::start() {
    if (transform()->child_count() > 0) SelectedCharacter(transform()->get_child(0));
}

void VantaSelectorGameManager::SelectedCharacter(engine::Transform* Item) {
    if (!Item) return;
    if (transform()->child_count() > 0) {
        engine::GameObject* shown = transform()->get_child(0)->game_object();
        if (auto* item = shown->get_component<VantaItem>()) item->DestroyItem();
        else engine::destroy(shown);
    }
    engine::GameObject* copy = engine::instantiate(Item->game_object(), transform());
    if (!copy) return;
    engine::Transform* t = copy->transform();
    if (PosInMainScreen) {
        t->set_position_and_rotation(PosInMainScreen->position(), PosInMainScreen->rotation());
        auto* item = copy->get_component<VantaItem>();
        if (engine::Renderer* mesh = item ? item->ItemMesh() : copy->get_component<engine::Renderer>()) {
            const engine::Vec3 centre = mesh->bounds().center;
            // The copy was just placed with its pivot on the anchor; if its mesh centre lies 1
            // above the pivot, this lowers it by 1 so that the centre is on the anchor.
            if (t->position() != centre) t->set_position(PosInMainScreen->position() + (t->position() - centre));
        }
    }
    ItemSelected = t;
}

void VantaSelectorGameManager::RotateCurrentItem() {
    if (!TurnTable || transform()->child_count() == 0 || !ItemSelected) return;
    auto* item = ItemSelected->game_object()->get_component<VantaItem>();
    engine::Renderer* mesh = item ? item->ItemMesh() : ItemSelected->game_object()->get_component<engine::Renderer>();
    if (!mesh) return;
    // Turning about the mesh centre keeps a model with an off-centre pivot in place; at the
    // default Speed of 10 the angle grows by 100 per second.
    ItemSelected->rotate_around(mesh->bounds().center, engine::vec3::up, Speed * engine::time::delta_time() * 10);
}

void VantaSelectorGameManager::destroyCurrentlySelectedItem() {
    if (ItemSelected) engine::destroy(ItemSelected->game_object());
}

void VantaSelectorGameManager::Children(bool state) {
    if (transform()->child_count() > 0) transform()->get_child(0)->game_object()->set_active(state);
}
