/*
 * Registers the component and its three result fields, and on waking competes for the shared
 * instance slot, which the first copy to wake wins.
 */
#include "game/progress/MinigameData.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "game/core/SceneInstance.hpp"

ENGINE_COMPONENT(MinigameData)

void MinigameData::describe(engine::Fields& f) {
    f("isComingFromMinigame", isComingFromMinigame);
    f("obtainedScor", obtainedScor);
    f("enemiesKilledinSurvival", enemiesKilledinSurvival);
}

void MinigameData::awake() {
    scene_instance::first_wins_unique_persistent(instance.get(), this);
}
