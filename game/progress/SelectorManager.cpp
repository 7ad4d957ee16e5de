/*
 * Shows one animal model by switching objects on and off. At start all of them are hidden and the
 * one the game manager names is shown; after that the two selection methods move
 * selectedAnimalIndex one step and swap the models through show, which ignores a bad index or an
 * empty reference.
 */
#include "game/progress/SelectorManager.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/GlobalGameManager.hpp"

ENGINE_COMPONENT(SelectorManager)

void SelectorManager::describe(engine::Fields& f) {
    f("animals", animals);
    f("nextImage", nextImage);
    f("prevImage", prevImage);
    f("selectedAnimalIndex", selectedAnimalIndex);
    f.message("SelectNextAnimal", [this] { SelectNextAnimal(); });
    f.message("SelectPreviousAnimal", [this] { SelectPreviousAnimal(); });
}

void SelectorManager::show(int index, bool active) {
    if (index >= 0 && index < static_cast<int>(animals.size()) && animals[index]) animals[index]->set_active(active);
}

void SelectorManager::start() {
    DisableAnimals();
    if (auto* gm = GlobalGameManager::Instance()) show(gm->GetCurrentAnimalIndex(), true);
}

void SelectorManager::DisableAnimals() {
    for (const auto& animal : animals)
        if (animal) animal->set_active(false);
}

void SelectorManager::SelectNextAnimal() {
    // The size is cast before 1 is taken off, so an empty list gives -1 rather than a huge
    // unsigned number. With three animals the index stops at 2.
    if (selectedAnimalIndex < static_cast<int>(animals.size()) - 1) {
        show(selectedAnimalIndex, false);
        ++selectedAnimalIndex;
    }
    show(selectedAnimalIndex, true);
}

void SelectorManager::SelectPreviousAnimal() {
    if (selectedAnimalIndex > 0) {
        show(selectedAnimalIndex, false);
        --selectedAnimalIndex;
    }
    show(selectedAnimalIndex, true);
}
