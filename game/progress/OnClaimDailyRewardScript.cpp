/*
 * Registers the component with the engine and names its three selector references as fields; there
 * is no other behaviour here.
 */
#include "game/progress/OnClaimDailyRewardScript.hpp"

#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(OnClaimDailyRewardScript)

void OnClaimDailyRewardScript::describe(engine::Fields& f) {
    f("robotSelector", robotSelector);
    f("vehicleSelector", vehicleSelector);
    f("animalSelector", animalSelector);
}

void OnClaimDailyRewardScript::ClaimReward(int, int) {}
