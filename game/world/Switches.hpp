#pragma once

#include "engine/core/GameObject.hpp"

// Switches of the parts a city object may or may not have: a missing part is skipped.
namespace switches {

template <class T>
void enable(T* behaviour, bool enabled) {
    if (behaviour) behaviour->set_enabled(enabled);
}

inline void show(engine::GameObject* object, bool active) {
    if (object) object->set_active(active);
}

}  // namespace switches
