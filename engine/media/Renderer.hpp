#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/media/Material.hpp"

namespace engine {

// Something drawn with materials. Headless nothing is drawn; what the game sees is the enabled
// flag, the materials and the bounds. There are no per-renderer material copies: material() is the
// shared material (Material::clone() makes a private one).
class Renderer : public Behaviour {
public:
    std::vector<MaterialPtr> materials;
    // The mesh's box in the object's own space (a unit cube until the model says otherwise).
    Bounds local_bounds{vec3::zero, vec3::one};

    void describe(Fields& f) override;

    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    void set_material(MaterialPtr m);
    MaterialPtr shared_material() const { return material(); }
    void set_shared_material(MaterialPtr m) { set_material(std::move(m)); }
    // Drawn this frame: enabled on an active object.
    bool is_visible() const { return is_active_and_enabled(); }
    // The world box around the mesh as the object now stands (position, rotation and scale).
    virtual Bounds bounds() const;
};

class MeshRenderer : public Renderer {
public:
    std::string mesh;  // the model's name, as data

    void describe(Fields& f) override;
};

// A mesh bent by bones; its local bounds are in the space of the root bone when it has one.
class SkinnedMeshRenderer : public Renderer {
public:
    std::string mesh;
    Ref<Transform> root_bone;

    void describe(Fields& f) override;
    Bounds bounds() const override;
};

}  // namespace engine
