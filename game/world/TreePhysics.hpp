#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class Rigidbody;
}

// A tree that topples when something tagged "Animal" runs into it, adds to the level's destruction
// score, vanishes 3 s later and stands again where it stood once the player is far enough away.
class TreePhysics : public engine::Behaviour {
public:
    float CullDistance = 99;
    int destructionScore = 50;

    void ReactivateTree();
    void InactiveTree();

    void awake() override;
    void start() override;
    void update() override;
    void on_collision_enter(engine::Collision& collision) override;
    void describe(engine::Fields& f) override;

private:
    bool Once = false;
    bool Hit = false;
    engine::Vec3 OriginalPosition{0, 0, 0};
    engine::Quat OriginalRotation{1, 0, 0, 0};
    engine::Ref<engine::Rigidbody> RBody;
};
