/*
 * Rewrites the local position on each update, overriding other movement; position 2 gives (-2, 2,
 * 2).
 */
#include "game/player/CameraZoom.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"

ENGINE_COMPONENT(CameraZoom)

void CameraZoom::describe(engine::Fields& f) { f("position", position); }

void CameraZoom::update() { transform()->set_local_position({-position, position, position}); }
