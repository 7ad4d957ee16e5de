#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

// What the HUD's back button needs of the garage menu (MainMenuUIHandler): back to its main panel.
// The menu fills `current` with itself when it wakes; an empty slot (no menu in this scene) makes the
// back button do nothing.
class MenuNavigation {
public:
    virtual ~MenuNavigation() = default;
    virtual void navigateBack() = 0;

    static inline engine::Static<engine::Ref<engine::Behaviour>> current;
    static MenuNavigation* live() { return dynamic_cast<MenuNavigation*>(current.get().get()); }
};
