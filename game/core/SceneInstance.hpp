#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Runtime.hpp"

// The three ways a scene manager claims its static instance slot when its object wakes. A slot
// whose object was destroyed (its scene was left) counts as empty.
namespace scene_instance {

template <class T>
void last_wins(engine::Ref<T>& slot, T* self) {
    slot = self;
}

template <class T>
void first_wins(engine::Ref<T>& slot, T* self) {
    if (!slot) slot = self;
}

// Returns false when the slot was taken and this object removed itself.
template <class T>
bool first_wins_unique(engine::Ref<T>& slot, T* self) {
    if (slot && slot.get() != self) {
        engine::destroy(self->game_object());
        return false;
    }
    slot = self;
    return true;
}

// First wins, duplicates removed, and the one kept survives scene loads (the start scene's services
// that are not singletons). Returns false when this object removed itself.
template <class T>
bool first_wins_unique_persistent(engine::Ref<T>& slot, T* self) {
    if (!first_wins_unique(slot, self)) return false;
    engine::dont_destroy_on_load(self->game_object());
    return true;
}

}  // namespace scene_instance
