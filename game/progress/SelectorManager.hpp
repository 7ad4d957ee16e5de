#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

// Switches between the animal models, one shown at a time, without wrapping.
class SelectorManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> animals;
    engine::Ref<engine::GameObject> nextImage, prevImage;  // not used
    std::int32_t selectedAnimalIndex = 0;

    void DisableAnimals();
    void SelectNextAnimal();
    void SelectPreviousAnimal();

    void start() override;
    void describe(engine::Fields& f) override;

private:
    void show(int index, bool active);
};
