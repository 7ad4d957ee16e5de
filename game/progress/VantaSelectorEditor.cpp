/*
 * Arranges a carousel's child transforms on a circle or a line and places the menu camera. Each
 * update recomputes the line's direction, positions the children and the camera, and then compares
 * Items with the actual children; a difference rebuilds Items and equips the children with a
 * VantaItem and colliders. The carousel takes Items, Radius and MenuCamera from here when it
 * starts, so the spacing used here must agree with its own.
 */
#include "game/progress/VantaSelectorEditor.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/physics/Collider.hpp"
#include "game/progress/VantaItem.hpp"

ENGINE_COMPONENT(VantaSelectorEditor)

void VantaSelectorEditor::describe(engine::Fields& f) {
    f("MenuCamera", MenuCamera);
    f("CameraOffset", CameraOffset);
    f("CameraPosition", CameraPosition);
    f("CameraRotation", CameraRotation);
    f("Type", Type);
    f("Radius", Radius);
    f("LinearX", LinearX);
    f("LinearY", LinearY);
    f("LinearZ", LinearZ);
    f("LinearVector", LinearVector);
    f("Items", Items);
    f("angle", angle);
}

void VantaSelectorEditor::awake() {
    storageInArray();
}

void VantaSelectorEditor::update() {
    // Overwrites LinearVector from the three floats, so a value given through UpdateLinearVector
    // lasts until the next update.
    LinearVector = {LinearX, LinearY, LinearZ};
    ItemsLocation();
    SetCamera();
    if (!itemsMatchChildren()) {
        storageInArray();
        AddItemScript();
    }
}

bool VantaSelectorEditor::itemsMatchChildren() const {
    const auto& children = transform()->children();
    if (children.size() != Items.size()) return false;
    // The order counts too, because a child's place in Items serves as its index in the carousel.
    for (std::size_t k = 0; k < children.size(); ++k)
        if (Items[k].get() != children[k]) return false;
    return true;
}

void VantaSelectorEditor::storageInArray() {
    Items.clear();
    for (engine::Transform* child : transform()->children()) Items.emplace_back(child);
}

void VantaSelectorEditor::ItemsLocation() {
    const auto& children = transform()->children();
    if (children.empty()) return;
    // Integer division drops the fraction: seven children get 51 degrees, leaving a gap of 54
    // between the last and the first. The carousel divides the same way when it turns an angle
    // back into an index.
    angle = static_cast<float>(360 / static_cast<int>(children.size()));
    for (std::size_t k = 0; k < children.size(); ++k) {
        engine::Vec3 target;
        if (Type == SelectorType::Circular) {
            const float rad = angle * static_cast<float>(k) * 3.14159265358979f / 180.0f;
            target = {std::cos(rad) * Radius, 0, std::sin(rad) * Radius};
        } else {
            target = LinearVector * (Radius * static_cast<float>(k) * 0.5f);
        }
        engine::Transform* child = children[k];
        auto* mesh = child->game_object()->get_component<engine::MeshRenderer>();
        const engine::Vec3 position = child->position();
        // Shifts the child by the offset between its pivot and its mesh centre, so that the
        // visible centre lands on the target.
        if (mesh && mesh->bounds().center != position) child->set_position(target + (position - mesh->bounds().center));
        else child->set_position(target);
    }
}

void VantaSelectorEditor::SetCamera() {
    if (!MenuCamera) return;
    engine::Transform* cam = MenuCamera->transform();
    cam->set_euler_angles({0, -90, 0});
    cam->set_position({CameraOffset + CameraPosition.x, transform()->position().y + CameraPosition.y, CameraPosition.z});
    // Added to the fixed angles set above; without that reset the rotation would build up from
    // frame to frame.
    cam->set_euler_angles(cam->euler_angles() + CameraRotation);
}

void VantaSelectorEditor::AddItemScript() {
    for (engine::Transform* child : transform()->children()) {
        engine::GameObject* item = child->game_object();
        // The tests for existing components keep repeated runs from adding duplicates.
        if (!item->get_component<VantaItem>()) item->add_component<VantaItem>();
        for (engine::Transform* grandchild : child->children()) {
            engine::GameObject* g = grandchild->game_object();
            if (g->get_component<engine::Renderer>() && !g->get_component<engine::Collider>())
                g->add_component<engine::BoxCollider>();
        }
        if (!item->get_component<engine::Collider>()) item->add_component<engine::BoxCollider>();
    }
}

void VantaSelectorEditor::LookAtRotation() {
    if (Type != SelectorType::Circular) return;
    for (engine::Transform* child : transform()->children()) {
        child->look_at(transform()->position());
        // look_at faces the centre, so the half turn makes the items face outwards.
        child->rotate({0, 180, 0});
    }
}

void VantaSelectorEditor::ResetItemRotation() {
    for (engine::Transform* child : transform()->children()) child->set_local_rotation(engine::identity_rotation());
}
