#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Statics.hpp"

// Names the player's object, which the pedestrians and gunmen of the city chase. Scene-local, last wins.
class GameManager : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<GameManager>> Instance;
    engine::Ref<engine::GameObject> ActivePlayer;

    void awake() override;
    void describe(engine::Fields& f) override { f("ActivePlayer", ActivePlayer); }
};
