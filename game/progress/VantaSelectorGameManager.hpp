#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

// The showcase: a copy of the chosen character standing on `PosInMainScreen`, turning if asked.
class VantaSelectorGameManager : public engine::Behaviour {
public:
    std::int32_t Level = 0;  // not used
    engine::Ref<engine::Transform> PosInMainScreen;
    engine::Ref<engine::Transform> ItemSelected;
    bool TurnTable = false;
    float Speed = 10;

    void SelectedCharacter(engine::Transform* Item);
    void RotateCurrentItem();
    void destroyCurrentlySelectedItem();
    void Children(bool state);

    void start() override;
    void update() override { RotateCurrentItem(); }
    void describe(engine::Fields& f) override;
};
