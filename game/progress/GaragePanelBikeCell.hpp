#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

// One cell of the garage's vehicle list: its background, selection mark and lock icon.
class GaragePanelBikeCell : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> bgImage;
    engine::Ref<engine::GameObject> selectedSprite;
    engine::Ref<engine::GameObject> lockedIconSprite;

    void describe(engine::Fields& f) override;
};
