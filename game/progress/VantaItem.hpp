#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/media/Material.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/media/Texture.hpp"

// What a click on the carousel's shown item does.
enum class ActionOnCLick : std::int32_t { ChangeMaterial = 0, PlayAnimation = 1, SelectSelected = 2, Nothing = 3 };

// One selectable character of the carousel: its lock, price, skins and click animation.
class VantaItem : public engine::Behaviour {
public:
    std::vector<engine::MaterialPtr> Materials;
    bool Locked = false;
    std::string ItemData;
    std::int32_t AvailableAtLvl = 0;  // not used
    std::int32_t value = 0;           // not used
    std::int32_t price = 10000;
    std::string CustomAnimation;
    std::string objectName;  // the character's name and its store key
    std::vector<engine::MaterialPtr> allMaterials;
    std::vector<std::shared_ptr<engine::Texture>> allMaterialTextures;  // set in code: textures are no scene field
    engine::Ref<engine::Animator> myAnimator;
    std::int32_t materialSelected = -1;

    void doActionOnClick(ActionOnCLick clickAction, const std::string& universalAnimName);
    void SetNewMaterial(bool up);
    void changeMaterials(int indexSelected);
    engine::Renderer* ItemMesh() const;
    engine::Vec3 BoundingBox() const;
    void DestroyItem();

    void start() override;
    void describe(engine::Fields& f) override;
};
