#pragma once

#include "engine/core/Component.hpp"

namespace engine::ui {

// Cuts what its object's children draw (and where they catch the pointer) to its rectangle. A scroll
// view's viewport does the same without one.
class RectMask2D : public Behaviour {};

}  // namespace engine::ui
