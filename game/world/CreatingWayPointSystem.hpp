#pragma once

#include "engine/core/Component.hpp"

// A scene-editing aid kept for the scene data; it has no effect in play.
class CreatingWayPointSystem : public engine::Behaviour {};
