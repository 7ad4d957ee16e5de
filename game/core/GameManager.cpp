/*
 * Registers the component, which passes itself to last_wins on waking.
 */
#include "game/core/GameManager.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/SceneInstance.hpp"

ENGINE_COMPONENT(GameManager)

void GameManager::awake() { scene_instance::last_wins(Instance.get(), this); }
