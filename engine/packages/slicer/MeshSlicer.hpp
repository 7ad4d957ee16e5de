#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "engine/media/Mesh.hpp"

namespace engine {

namespace mesh_slicing {

// Cuts a mesh by the plane through point with that normal (both in the mesh's space). upper gets
// what lies on the side the normal points to, lower the rest; each is closed over the cut by a face
// of its own, so a closed mesh gives two closed halves. False, and the halves untouched, when the
// plane misses the mesh (every vertex on one side of it, or in it).
bool cut(const Mesh& mesh, const Vec3& point, const Vec3& normal, Mesh& upper, Mesh& lower);

// The volume a closed mesh encloses (negative when its triangles face inwards).
float volume(const Mesh& mesh);

}  // namespace mesh_slicing

// Cuts objects drawn by a MeshRenderer in two. Each half becomes a root object of its own where its
// piece of the cut one was, with the same materials, tag and layer, a box collider around it that
// stops at the cut (so the halves do not overlap) and a body carrying its share of the mass (by
// volume) and the cut object's velocity; the cut object is switched off.
class MeshSlicer : public Behaviour {
public:
    struct Halves {
        Ref<GameObject> upper;  // the side the plane's normal points to
        Ref<GameObject> lower;
        explicit operator bool() const { return upper && lower; }
    };

    // By the plane through this object's position facing along its up axis.
    Halves slice(GameObject* target) const;
    // By the plane through point with that normal, in world space. Nothing happens (empty halves)
    // when the target has no mesh or the plane misses it.
    static Halves slice(GameObject* target, const Vec3& point, const Vec3& normal);
};

}  // namespace engine
