#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

// Results a mini-game hands back to the main game. One survives scene loads; later copies remove
// themselves.
class MinigameData : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<MinigameData>> instance;

    bool isComingFromMinigame = false;
    int obtainedScor = 0;
    int enemiesKilledinSurvival = 0;

    void awake() override;
    void describe(engine::Fields& f) override;
};
