#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

namespace nav {
class NavMeshGeometry;
}

// Marks an object's colliders (box, mesh; spheres and capsules by their boxes) as navigation geometry:
// the colliders of its object and of its active children, down to the next NavMeshSource. Enabled,
// solid colliders only; triggers are not in the way of anything. The mesh is built when a scene loads.
class NavMeshSource : public Component {
public:
    bool walkable = true;   // its flat tops carry the mesh (ground, roofs, ramps)
    bool obstacle = false;  // solid and never walked on, however low; wins over walkable

    void describe(Fields& f) override;

    // Adds the geometry to the build; nothing while neither flag is set.
    void collect(nav::NavMeshGeometry& geometry) const;
};

// A box of navigation geometry without physics: a walkable slab (its top carries the mesh) or, as an
// obstacle, a block that the mesh goes around. Center and size are in the object's space, like a
// BoxCollider's, so the box turns and scales with the object.
class NavMeshBox : public Component {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    bool obstacle = false;

    void describe(Fields& f) override;
    void collect(nav::NavMeshGeometry& geometry) const;
};

}  // namespace engine
