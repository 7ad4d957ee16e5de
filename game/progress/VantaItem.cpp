/*
 * Implements one carousel item: its reaction to a click, its skin changes and the lookups of its
 * renderer and size. The renderer and collider may sit on a child or on the item itself, so
 * ItemMesh and BoundingBox look below the item first. start caches the animator that the click
 * animation needs, and the carousel and showcase use the lookups for turning, centring and camera
 * distance.
 */
#include "game/progress/VantaItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"

ENGINE_COMPONENT(VantaItem)

void VantaItem::describe(engine::Fields& f) {
    f("Materials", Materials);
    f("Locked", Locked);
    f("ItemData", ItemData);
    f("AvailableAtLvl", AvailableAtLvl);
    f("value", value);
    f("price", price);
    f("CustomAnimation", CustomAnimation);
    f("objectName", objectName);
    f("allMaterials", allMaterials);
    f("myAnimator", myAnimator);
    f("materialSelected", materialSelected);
}

void VantaItem::start() {
    myAnimator = get_component<engine::Animator>();
}

void VantaItem::doActionOnClick(ActionOnCLick clickAction, const std::string& universalAnimName) {
    if (clickAction == ActionOnCLick::PlayAnimation) {
        // A locked item does not animate; a non-empty universalAnimName takes precedence over the
        // item's own CustomAnimation.
        if (myAnimator && !Locked)
            myAnimator->cross_fade(universalAnimName.empty() ? CustomAnimation : universalAnimName, 0.05f);
    } else if (clickAction == ActionOnCLick::ChangeMaterial) {
        SetNewMaterial(true);
    }
}

void VantaItem::SetNewMaterial(bool up) {
    if (Materials.empty()) return;
    const int count = static_cast<int>(Materials.size());
    // Both directions wrap: with three materials, up goes from the initial -1 to 0, 1, 2 and back
    // to 0, while down from -1 or 0 goes to 2.
    if (up) materialSelected = materialSelected + 1 >= count ? 0 : materialSelected + 1;
    else materialSelected = materialSelected <= 0 ? count - 1 : materialSelected - 1;
    if (auto* mesh = ItemMesh()) mesh->set_material(Materials[materialSelected]);
    else engine::log::info("No Renderer Found");
}

void VantaItem::changeMaterials(int) {
    for (std::size_t j = 0; j < allMaterials.size() && j < allMaterialTextures.size(); ++j) {
        if (!allMaterials[j]) continue;
        allMaterials[j]->set_main_texture(allMaterialTextures[j]);
        // An emissive material has a second texture, which would keep the old skin if the main
        // texture alone changed.
        if (allMaterials[j]->is_keyword_enabled("_EMISSION"))
            allMaterials[j]->set_texture("_EmissionMap", allMaterialTextures[j]);
    }
}

engine::Renderer* VantaItem::ItemMesh() const {
    for (engine::Transform* child : transform()->children())
        if (auto* r = child->game_object()->get_component<engine::Renderer>()) return r;
    return get_component<engine::Renderer>();
}

engine::Vec3 VantaItem::BoundingBox() const {
    engine::Collider* collider = nullptr;
    if (transform()->child_count() > 0) collider = transform()->get_child(0)->game_object()->get_component<engine::Collider>();
    if (!collider) collider = get_component<engine::Collider>();
    return collider ? collider->bounds().size() : engine::Vec3{0, 0, 0};
}

void VantaItem::DestroyItem() {
    engine::destroy(game_object());
}
