#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/media/Camera.hpp"

// How the carousel lays its items out.
enum class SelectorType : std::int32_t { Circular = 0, Linear = 1 };

// Lays the carousel's children out on a circle or a line and places the menu camera, every frame
// while it is switched on (the carousel switches it off when the screen starts).
class VantaSelectorEditor : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> MenuCamera;
    float CameraOffset = 2;
    engine::Vec3 CameraPosition{0, 0, 0};
    engine::Vec3 CameraRotation{0, 0, 0};
    SelectorType Type = SelectorType::Circular;
    float Radius = 3;
    float LinearX = 0, LinearY = 0, LinearZ = 0;
    engine::Vec3 LinearVector{0, 0, 0};
    std::vector<engine::Ref<engine::Transform>> Items;
    float angle = 0;

    void storageInArray();
    void ItemsLocation();
    void SetCamera();
    void AddItemScript();
    void LookAtRotation();
    void ResetItemRotation();
    void UpdateLinearVector(const engine::Vec3& vect) { LinearVector = vect; }

    void awake() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    bool itemsMatchChildren() const;
};
